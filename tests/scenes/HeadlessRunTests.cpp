#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "ads/AdMediationManager.h"
#include "app/HeadlessGame.h"
#include "game/CasualGameManager.h"
#include "hazards/NewDynamicObstacle.h"
#include "hazards/pickableObjectScript.h"
#include "platform/core/Log.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "scenes/common/GameSceneLayout.h"
#include "support/HeadlessSteps.h"
#include "track/TileScript.h"
#include "track/TurnTileScript.h"
#include "vehicle/turnPlayerScript.h"

namespace {

using namespace engine;
using enginetest::InMainMenu;
using enginetest::StepUntil;

std::vector<const GameObject*> LiveTiles(HeadlessGame& game) {
  std::vector<const GameObject*> live;
  for (const TurnTileScript* tile : game.world().FindObjectsOfType<TurnTileScript>()) live.push_back(tile->gameObject());
  std::sort(live.begin(), live.end());
  return live;
}

// A folder of its own for each test (and each case of a table), gone afterwards.
class SaveFolder {
 public:
  explicit SaveFolder(const std::string& variant = "") {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->name()) + "-" + std::to_string(::getpid());
    for (const char c : variant) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    path_ = std::filesystem::temp_directory_path() / ("velloway-" + name);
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
  // The scripted player steered through the gems it could reach; the report counts the
  // run's, each once.
  EXPECT_GT(first.gems, 10);
  int collected = 0;
  for (const pickableObjectScript* gem : game.world().FindObjectsOfType<pickableObjectScript>(true)) {
    collected += gem->collected ? 1 : 0;
  }
  EXPECT_EQ(first.gems, collected);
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

// A career level played headless, its progress kept in memory.
HeadlessGameOptions CareerLevel(int level, std::uint32_t seed) {
  HeadlessGameOptions options;
  options.seed = seed;
  options.level = level;
  return options;
}

TEST(HeadlessRun, EverySlidingObstacleTheVehiclePassesHasSlid) {
  using Motion = NewDynamicObstacle::MotionType;
  // Level 6 slides on every tenth tile, level 60 draws every kind of moving obstacle.
  for (const int level : {6, 60}) {
    SCOPED_TRACE("career level " + std::to_string(level));
    LogCapture log;
    HeadlessGame game(CareerLevel(level, 2));
    // Each shown slider's distance ahead of the vehicle, along its heading.
    std::map<const NewDynamicObstacle*, float> ahead;
    int passed = 0, slid = 0;
    while (!game.done()) {
      game.Step();
      const Transform* vehicle = game.scene().vehicle->transform();
      for (const NewDynamicObstacle* obstacle : game.world().FindObjectsOfType<NewDynamicObstacle>()) {
        const bool slider = obstacle->obstacleType == Motion::MovingLeft || obstacle->obstacleType == Motion::MovingRight;
        if (!slider) continue;
        const Vector3 offset = obstacle->transform()->position() - vehicle->position();
        const float along = Vector3::Dot(offset, vehicle->forward());
        const auto last = ahead.find(obstacle);
        if (last != ahead.end() && last->second > 0.0f && along <= 0.0f && offset.magnitude() < 20.0f) {
          ++passed;
          const Vector3 start = obstacle->transform()->parent()->TransformPoint(obstacle->startLocalPosition);
          if (obstacle->activated && (obstacle->transform()->position() - start).magnitude() > 0.5f) ++slid;
        }
        ahead[obstacle] = along;
      }
    }
    EXPECT_GT(passed, 0);
    EXPECT_EQ(slid, passed);
  }
}

TEST(HeadlessRun, EveryStraightTileOfTheRoadBoostsTheVehicle) {
  LogCapture log;
  HeadlessGame game(CareerLevel(2, 3));
  const turnPlayerScript& vehicle = *game.scene().vehicle;
  int straightTiles = 0, boosts = 0;
  const Transform* tileStart = nullptr;
  float lastSpeed = 0.0f;
  while (!game.done()) {
    game.Step();
    if (vehicle.lastTileStart.get() != tileStart) {
      tileStart = vehicle.lastTileStart.get();
      const TurnTileScript* tile = tileStart ? tileStart->parent()->gameObject()->GetComponent<TurnTileScript>() : nullptr;
      // The finish tile keeps the shape it drew, hidden.
      const GameObject* shape = tile ? tile->activeBackground.get() : nullptr;
      if (shape && shape->activeSelf() && shape->name() == "Shape0") ++straightTiles;
    }
    // The boost sets the speed to 1.4 times cruise in the frame its volume is entered.
    if (vehicle.speed == vehicle.cruiseSpeed * 1.4f && vehicle.speed != lastSpeed) {
      ++boosts;
      EXPECT_TRUE(vehicle.boostEffect->activeSelf());
    }
    lastSpeed = vehicle.speed;
  }
  ASSERT_EQ(game.report().runs.size(), 1u);
  EXPECT_EQ(game.report().runs[0].outcome, "finished");
  EXPECT_GT(straightTiles, 0);
  EXPECT_EQ(boosts, straightTiles);
}

TEST(HeadlessRun, TheScriptedPlayerHoldsItsLaneRoundMovingObstaclesInSharpBends) {
  // Every tile carries an obstacle there; a spinning one (200) and a swinging one (150)
  // stand in sharp bends early on, where the lane outside them must be held.
  for (const int level : {150, 200}) {
    SCOPED_TRACE("career level " + std::to_string(level));
    LogCapture log;
    HeadlessGame game(CareerLevel(level, 1));
    const GameReport& report = game.Run();
    ASSERT_EQ(report.runs.size(), 1u);
    EXPECT_EQ(report.runs[0].outcome, "finished");
    EXPECT_EQ(report.runs[0].resumes, 0);
    EXPECT_FALSE(game.scene().vehicle->invincible) << "it drives the game's own vehicle";
    EXPECT_FALSE(log.Contains("Scripted player"));
  }
}

// What a seeded run of fixed length leaves: the poses of the vehicle and the live tiles and
// the manager's counters, folded into one number every half second; and what it met.
struct RunSample {
  std::uint64_t hash = 1469598103934665603ull;
  bool movingObstacleAwake = false;
  bool endlessRunning = false;
};

RunSample SampleRun(HeadlessGameOptions options, int frames) {
  HeadlessGame game(options);
  RunSample sample;
  auto mix = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) sample.hash = (sample.hash ^ bytes[i]) * 1099511628211ull;
  };
  auto mixVector = [&](Vector3 v) { mix(&v, sizeof v); };
  for (int frame = 1; frame <= frames; ++frame) {
    game.Step();
    const CasualGameManager& m = *game.scene().manager;
    sample.endlessRunning = sample.endlessRunning || (m.isInfinite && m.levelRunning);
    if (frame % 30 != 0) continue;
    for (const NewDynamicObstacle* obstacle : game.world().FindObjectsOfType<NewDynamicObstacle>()) {
      sample.movingObstacleAwake = sample.movingObstacleAwake || obstacle->isActiveAndEnabled();
    }
    const Transform* vehicle = game.scene().player->transform();
    mixVector(vehicle->position());
    const Quaternion rotation = vehicle->rotation();
    mix(&rotation, sizeof rotation);
    for (const TurnTileScript* tile : game.world().FindObjectsOfType<TurnTileScript>()) {
      mixVector(tile->transform()->position());
      mixVector(tile->exitPoint->position());
    }
    for (const TileScript* tile : game.world().FindObjectsOfType<TileScript>()) {
      mixVector(tile->transform()->position());
      mix(&tile->obstacleIndex, sizeof tile->obstacleIndex);
    }
    const int counters[] = {m.tileCount, m.tilesPassed, m.obstaclesDrawn, m.lastObstacle, m.gameLevel,
                            m.timesPlayed, m.levelRunning ? 1 : 0, static_cast<int>(m.shields * 100.0f)};
    mix(counters, sizeof counters);
  }
  return sample;
}

// Golden runs: each hash changes whenever the game, the scene or the scripted player change
// how that run goes (the hash is the same in every build: single precision without
// contraction). To update one on purpose: run this test, take the value it prints for the
// row, and say in the commit what changed the run and why.
TEST(HeadlessRun, SeededRunsOfFixedFramesGiveTheirGoldenHashes) {
  enum class Mode { Career, Endless };
  const struct {
    const char* run;
    Mode mode;
    int level;  // career: the level played
    std::uint32_t seed;
    int frames;
    std::uint64_t hash;
    RoadKind road = RoadKind::Turning;
  } golden[] = {
      {"career level 0 from a fresh start", Mode::Career, 0, 42, 900, 9170911983876833071ull},
      {"career level 16, moving obstacles", Mode::Career, 16, 7, 900, 10490659658858506680ull},
      {"endless, opened by the saved progress", Mode::Endless, 0, 11, 900, 15267010973286731372ull},
      // Past the launch ramp, the speed zones and the first obstacles of level 0.
      {"the straight road, career level 0", Mode::Career, 0, 42, 1800, 8019334242277145511ull, RoadKind::Straight},
  };
  for (const auto& row : golden) {
    SCOPED_TRACE(row.run);
    LogCapture log;
    SaveFolder folder(row.run);
    HeadlessGameOptions options;
    options.seed = row.seed;
    options.scene.road = row.road;
    if (row.mode == Mode::Career && row.level > 0) options.level = row.level;
    if (row.mode == Mode::Endless) {
      // Career level 5 completed (level 6 reached) opens the endless mode.
      FileKeyValueStore(folder.file()).SetInt("GameLevel", 6);
      options.saveFile = folder.file();
      options.endless = true;
    }
    const RunSample sample = SampleRun(options, row.frames);
    std::printf("golden run \"%s\": %lluull\n", row.run, static_cast<unsigned long long>(sample.hash));
    EXPECT_EQ(sample.hash, row.hash);
    if (row.level >= 16) {
      EXPECT_TRUE(sample.movingObstacleAwake) << "the run met no moving obstacle";
    }
    if (row.mode == Mode::Endless) {
      EXPECT_TRUE(sample.endlessRunning) << "the endless run did not begin";
    }
    EXPECT_FALSE(log.Contains("Scripted player"));
  }
}

}  // namespace
