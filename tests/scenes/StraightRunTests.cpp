#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "game/CasualGameManager.h"
#include "hazards/pickableObjectScript.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "presentation/cameraPositionChange.h"
#include "support/HeadlessSteps.h"
#include "track/TileController.h"
#include "track/TileScript.h"
#include "vehicle/SwipeController.h"

namespace {

using namespace engine;
using enginetest::StepUntil;

HeadlessGameOptions StraightRoad(std::uint32_t seed) {
  HeadlessGameOptions options;
  options.seed = seed;
  options.scene.road = RoadKind::Straight;
  return options;
}

// The live tiles, nearest the vehicle first.
std::vector<const TileScript*> RoadTiles(HeadlessGame& game) {
  std::vector<const TileScript*> live;
  for (const TileScript* tile : game.world().FindObjectsOfType<TileScript>()) live.push_back(tile);
  std::sort(live.begin(), live.end(), [](const TileScript* a, const TileScript* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  return live;
}

TEST(StraightRun, TheScriptedPlayerDrivesTheStraightRoadUntilTheFrameLimit) {
  LogCapture log;
  HeadlessGameOptions options = StraightRoad(4);
  // Menus and launch take a few seconds; past them a minute of driving.
  options.maxFrames = 75 * 60;
  HeadlessGame game(options);
  const CasualGameManager& m = *game.scene().manager;
  const GameReport& report = game.Run();

  ASSERT_EQ(report.runs.size(), 1u);
  const RunReport& run = report.runs[0];
  EXPECT_EQ(run.level, 0);
  // No mission is selected: the straight road lays no finish, and only a crash would end it.
  EXPECT_EQ(run.outcome, "stopped");
  EXPECT_GE(run.simulatedSeconds, 60.0);
  EXPECT_FALSE(game.scene().swipeVehicle->crashed);
  EXPECT_TRUE(m.levelRunning);
  // At 55 to 75 units a second a minute passes some sixty tiles, one point every 170 units a frame.
  EXPECT_GT(m.tileCount, 60);
  EXPECT_GT(m.points, 1000);
  // The gems the player steered through are the report's: each counted once.
  int collected = 0;
  for (const pickableObjectScript* gem : game.world().FindObjectsOfType<pickableObjectScript>(true)) {
    collected += gem->collected ? 1 : 0;
  }
  EXPECT_GT(run.gems, 0);
  EXPECT_EQ(run.gems, collected);
  // The manager's speed label reads the straight road's run speed.
  EXPECT_GE(std::stoi(m.speedLabel->text), 50);
  const std::string printed = FormatReport(report);
  EXPECT_NE(printed.find("straight road"), std::string::npos) << printed;
  EXPECT_NE(printed.find("stopped at the frame limit"), std::string::npos) << printed;
  EXPECT_FALSE(log.Contains("Scripted player"));
  // Falling blocks landed and the game camera took their shakes; the road stayed on level 1's
  // tiles, and the camera rig on its anchor.
  EXPECT_GT(log.Count("shook"), 0u);
  const cameraPositionChange* rig = game.world().FindObjectOfType<cameraPositionChange>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->currentPositionIndex, 1);
}

TEST(StraightRun, AResumedRunGoesOnPastTheObstacleThatWasHitWithNoGapOrOverlapAhead) {
  LogCapture log;
  HeadlessGameOptions options = StraightRoad(9);
  // Nothing counts the straight road's tiles passed, so a career run is never far enough for
  // the offer; an endless one is past ten tiles laid.
  options.level = 6;
  options.endless = true;
  options.player.ramObstaclesFromTile = 12;
  HeadlessGame game(options);
  const CasualGameManager& m = *game.scene().manager;
  const SwipeController& vehicle = *game.scene().swipeVehicle;
  const TileController& road = *game.scene().straightRoad;

  ASSERT_TRUE(StepUntil(
      game, [&] { return m.resumeOfferCanvas->enabled(); }, 4000));
  EXPECT_GE(m.tileCount, 12);
  EXPECT_TRUE(vehicle.crashed);
  const std::vector<const TileScript*> before = RoadTiles(game);
  const GameObject* end = road.lastTile.get();
  game.player().options().ramObstaclesFromTile = -1;

  ASSERT_TRUE(StepUntil(
      game, [&] { return m.resumedRun; }, 900));
  ASSERT_NE(game.currentRun(), nullptr);
  EXPECT_EQ(game.currentRun()->resumes, 1);
  // The same road, and the same end of its chain.
  EXPECT_EQ(RoadTiles(game), before);
  EXPECT_EQ(road.lastTile.get(), end);

  // Back at its start, on the obstacle it hit: the video must not buy a crash at once.
  const int tilesAtResume = m.tileCount;
  float fastest = road.runSpeed;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    game.Step();
    ASSERT_FALSE(vehicle.crashed) << "crashed " << frame << " frames after the resume";
    fastest = std::max(fastest, road.runSpeed);
  }
  EXPECT_GT(m.tileCount - tilesAtResume, 12);

  const std::vector<const TileScript*> tiles = RoadTiles(game);
  ASSERT_EQ(tiles.size(), 8u);
  EXPECT_LE(tiles.front()->transform()->position().z, 0.0f);
  // A tile laid the frame the one before it has already moved sits one frame's movement back,
  // at the speed of that frame: a speed zone may have slowed the road since.
  const float frame = fastest / 60.0f + 1e-3f;
  for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
    const float exit = tiles[i]->transform()->GetChild(0)->position().z;
    EXPECT_NEAR(tiles[i + 1]->transform()->position().z, exit, frame) << "between tiles " << i << " and " << i + 1;
  }
  EXPECT_FALSE(log.Contains("Scripted player"));
}

}  // namespace
