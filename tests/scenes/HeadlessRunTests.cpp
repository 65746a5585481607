#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "ads/AdMediationManager.h"
#include "app/HeadlessGame.h"
#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "scenes/common/GameSceneLayout.h"
#include "track/TurnTileScript.h"
#include "vehicle/turnPlayerScript.h"

namespace {

using namespace engine;

// Steps the job until the predicate holds; false when it did not within the frames.
bool StepUntil(HeadlessGame& game, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    game.Step();
  }
  return done();
}

// Past the splash, on the main menu.
bool InMainMenu(const CasualGameManager& m) { return !m.splashScreen->activeSelf() && m.menuPanel->activeSelf(); }

std::vector<const GameObject*> LiveTiles(HeadlessGame& game) {
  std::vector<const GameObject*> live;
  for (const TurnTileScript* tile : game.world().FindObjectsOfType<TurnTileScript>()) live.push_back(tile->gameObject());
  std::sort(live.begin(), live.end());
  return live;
}

// A folder of its own for each test, gone afterwards.
class SaveFolder {
 public:
  SaveFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("velloway-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
  }
  ~SaveFolder() { std::filesystem::remove_all(path_); }
  std::filesystem::path file() const { return path_ / "prefs.txt"; }

 private:
  std::filesystem::path path_;
};

TEST(HeadlessRun, FinishesCareerLevelZeroAndStartsTheNextFromThePanel) {
  LogCapture log;
  HeadlessGameOptions options;
  options.seed = 5;
  options.levels = 2;
  HeadlessGame game(options);
  const CasualGameManager& m = *game.scene().manager;

  // Splash, consent, main menu, mode choice: the run begins from the menus.
  ASSERT_TRUE(StepUntil(game, [&] { return InMainMenu(m); }, 600));
  EXPECT_EQ(m.timesPlayed, 0);
  ASSERT_TRUE(StepUntil(game, [&] { return game.currentRun() != nullptr; }, 600));
  EXPECT_EQ(m.timesPlayed, 1);
  EXPECT_EQ(m.gameLevel, 0);

  ASSERT_TRUE(StepUntil(game, [&] { return game.report().runs.size() == 2; }, 3000));
  const RunReport& first = game.report().runs[0];
  EXPECT_EQ(first.level, 0);
  EXPECT_EQ(first.outcome, "finished");
  // The first tile of the road is not counted: level 0's 15 tiles plus it.
  EXPECT_EQ(first.tilesPassed, 16);
  EXPECT_FLOAT_EQ(first.shieldsLeft, 3.0f);
  EXPECT_EQ(first.resumes, 0);
  EXPECT_EQ(game.world().prefs().GetInt("GameLevel", 0), 1);

  // Level 1 came from the level-completed panel: no new play counted, a fresh road.
  EXPECT_EQ(m.gameLevel, 1);
  EXPECT_EQ(m.timesPlayed, 1);
  EXPECT_TRUE(m.levelRunning);
  EXPECT_FALSE(m.levelCompletePanel->activeSelf());
  EXPECT_EQ(m.levelLength, 25);
  EXPECT_EQ(m.tilesPassed, 0);
  const turnPlayerScript& vehicle = *game.scene().vehicle;
  EXPECT_FALSE(vehicle.finished);
  EXPECT_LT((vehicle.transform()->position() - layout::kVehicleStart).magnitude(), 1e-3f);
  EXPECT_TRUE(game.scene().startTile->activeSelf());
  EXPECT_FALSE(log.Contains("Scripted player"));
}

TEST(HeadlessRun, CrashResumeByVideoThenCrashAgainEndsInGameOverAndMenu) {
  LogCapture log;
  HeadlessGameOptions options;
  options.seed = 9;
  // Past 0.4 of level 0's fifteen tiles the player steers into the next obstacle.
  options.player.ramObstaclesFromTile = 7;
  // The other game installed: the run ends on the game-over panel, not its video.
  options.promotedGameInstalled = true;
  HeadlessGame game(options);
  const CasualGameManager& m = *game.scene().manager;
  const turnPlayerScript& vehicle = *game.scene().vehicle;

  ASSERT_TRUE(StepUntil(game, [&] { return m.resumeOfferCanvas->enabled(); }, 2000));
  EXPECT_TRUE(vehicle.runOver);
  EXPECT_GE(m.tilesPassed, 7);
  ASSERT_TRUE(vehicle.lastTileStart);
  const Vector3 restart = vehicle.lastTileStart->position();
  const std::vector<const GameObject*> road = LiveTiles(game);

  // The player takes the offer; the simulated rewarded video holds the game's clock.
  ASSERT_TRUE(StepUntil(game, [&] { return game.world().time().timeScale() == 0.0f; }, 120));
  ASSERT_TRUE(StepUntil(game, [&] { return m.resumedRun; }, 600));
  EXPECT_EQ(m.timesResumed, 1);
  EXPECT_TRUE(m.resumedWithVideo);
  EXPECT_FLOAT_EQ(game.world().time().timeScale(), 1.0f);
  ASSERT_NE(game.currentRun(), nullptr);
  EXPECT_EQ(game.currentRun()->resumes, 1);
  // Same road, from the last tile start.
  EXPECT_LT((vehicle.transform()->position() - restart).magnitude(), 1e-3f);
  EXPECT_EQ(LiveTiles(game), road);

  // The second crash gets no offer and ends on the game-over panel, then the main menu.
  ASSERT_TRUE(StepUntil(game, [&] { return vehicle.runOver; }, 600));
  bool offered = false;
  ASSERT_TRUE(StepUntil(game, [&] {
    offered = offered || m.resumeOfferCanvas->enabled();
    return m.gameOverPanel->activeSelf();
  }, 300));
  EXPECT_FALSE(offered);
  EXPECT_FALSE(m.resumedWithVideo);
  ASSERT_EQ(game.report().runs.size(), 1u);
  EXPECT_EQ(game.report().runs[0].outcome, "crashed");
  ASSERT_TRUE(StepUntil(game, [&] { return InMainMenu(m); }, 300));
  EXPECT_FALSE(m.gameOverPanel->activeSelf());
  EXPECT_FALSE(m.gameplayRoot->activeSelf());
  EXPECT_FALSE(log.Contains("Scripted player"));
}

TEST(HeadlessRun, ProgressSavedByOneStartIsReadByTheNext) {
  LogCapture log;
  SaveFolder folder;
  HeadlessGameOptions options;
  options.seed = 1;
  options.saveFile = folder.file();
  {
    HeadlessGame first(options);
    const CasualGameManager& m = *first.scene().manager;
    EXPECT_FALSE(first.scene().link->consentGiven);
    ASSERT_TRUE(StepUntil(first, [&] { return first.currentRun() != nullptr; }, 900));
    EXPECT_TRUE(m.gdprAccepted);
    EXPECT_EQ(m.timesPlayed, 1);
  }  // closing the game writes the store
  ASSERT_TRUE(std::filesystem::exists(folder.file()));

  HeadlessGame second(options);
  const CasualGameManager& m = *second.scene().manager;
  EXPECT_EQ(m.timesPlayed, 1);
  EXPECT_TRUE(m.gdprAccepted);
  EXPECT_GT(m.timesSaved, 0);
  bool asked = false;
  ASSERT_TRUE(StepUntil(second, [&] {
    asked = asked || m.gdprPopup->activeSelf();
    return InMainMenu(m);
  }, 600));
  EXPECT_FALSE(asked);
  // The consent given at the first start reached the advertising service at this one.
  EXPECT_TRUE(second.scene().link->consentGiven);
}

// The poses of the vehicle and the live tiles and the manager's counters, folded into one
// number every half second of a seeded run of fixed length.
std::uint64_t RunHash(std::uint32_t seed, int frames) {
  HeadlessGameOptions options;
  options.seed = seed;
  HeadlessGame game(options);
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  auto mixVector = [&](Vector3 v) { mix(&v, sizeof v); };
  for (int frame = 1; frame <= frames; ++frame) {
    game.Step();
    if (frame % 30 != 0) continue;
    const Transform* vehicle = game.scene().vehicle->transform();
    mixVector(vehicle->position());
    const Quaternion rotation = vehicle->rotation();
    mix(&rotation, sizeof rotation);
    for (const TurnTileScript* tile : game.world().FindObjectsOfType<TurnTileScript>()) {
      mixVector(tile->transform()->position());
      mixVector(tile->exitPoint->position());
    }
    const CasualGameManager& m = *game.scene().manager;
    const int counters[] = {m.tileCount, m.tilesPassed, m.obstaclesDrawn, m.lastObstacle, m.gameLevel,
                            m.timesPlayed, m.levelRunning ? 1 : 0, static_cast<int>(m.shields * 100.0f)};
    mix(counters, sizeof counters);
  }
  return hash;
}

TEST(HeadlessRun, SeededRunOfFixedFramesGivesTheSameHash) {
  LogCapture log;
  // Changes whenever the game, the scene or the scripted player change how a run goes.
  // When such a change is meant, run this test and take the new value from its failure
  // message (the hash is the same in every build: single precision without contraction).
  constexpr std::uint64_t kExpected = 14596671303714073459ull;
  EXPECT_EQ(RunHash(42, 900), kExpected);
}

}  // namespace
