#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "support/StraightRoadScene.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// The gap (positive) or overlap (negative) between each tile's exit and the next tile.
std::vector<float> Joints(const std::vector<TileScript*>& road) {
  std::vector<float> joints;
  for (std::size_t i = 0; i + 1 < road.size(); ++i) {
    const Vector3 exit = road[i]->transform()->GetChild(0)->position();
    joints.push_back(road[i + 1]->transform()->position().z - exit.z);
  }
  return joints;
}

// A run started on a road whose boost effect is a hidden object; the effect, to watch.
GameObject* StartWithBoostEffect(StraightRoadScene& scene) {
  GameObject* effect = scene.world.CreateObject("BoostEffect");
  effect->SetActive(false);
  scene.controller->boostEffect = effect;
  scene.Wake();
  scene.StartRun();
  return effect;
}

TEST(TileController, FreshRunLaysItsFirstTilesEndToEndFromTheStartTile) {
  StraightRoadScene scene;
  scene.Wake();
  scene.manager->backgroundLevel = 3;
  scene.StartRun();

  const std::vector<TileScript*> road = scene.RoadTiles();
  ASSERT_EQ(road.size(), 8u);
  // Each tile laid catches up with this frame's road movement: 2 units a second at start-up.
  const float step = std::fabs(scene.controller->frameOffset);
  EXPECT_NEAR(step, 2.0f * kFrame, 1e-6f);
  const float start = scene.startTile->transform()->GetChild(0)->position().z;
  EXPECT_NEAR(road[0]->transform()->position().z, start - step, 1e-4f);
  for (float joint : Joints(road)) EXPECT_NEAR(joint, -step, 1e-4f);
  for (TileScript* tile : road) EXPECT_EQ(StraightRoadScene::LevelOf(*tile), 3);
  EXPECT_EQ(scene.controller->lastTile.get(), road.back()->gameObject());
  EXPECT_EQ(scene.controller->attachPoint.get(), road[6]->transform()->GetChild(0));
  EXPECT_EQ(scene.controller->Level3background().size(), 2u);
  EXPECT_EQ(scene.controller->Level1background().size(), 10u);
  EXPECT_EQ(scene.manager->tileCount, 8);
  // Every spawn adds to the manager's history queues.
  EXPECT_EQ(scene.manager->tileCountHistory.size(), 8u);
  EXPECT_FALSE(scene.manager->gameStarted);
  EXPECT_FLOAT_EQ(scene.controller->targetSpeed, 55.0f);
  // The run speed is what the last run left: here the start-up value.
  EXPECT_FLOAT_EQ(scene.controller->runSpeed, 2.0f);
}

TEST(TileController, BackgroundLevelsWrapAndANewLevelShowsItsGateOnItsFirstTile) {
  struct Row {
    const char* rule;
    int backgroundLevel;
    int pool;
  };
  const Row rows[] = {
      {"0 spawns from the tenth pool", 0, 10},
      {"11 spawns from the first", 11, 1},
      {"a level in range keeps its pool", 7, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    StraightRoadScene scene;
    scene.Wake();
    scene.manager->backgroundLevel = row.backgroundLevel;
    scene.StartRun();
    EXPECT_EQ(scene.manager->backgroundLevel, row.pool);
    EXPECT_EQ(StraightRoadScene::LevelOf(*scene.RoadTiles().front()), row.pool);
  }

  StraightRoadScene scene;
  scene.Wake();
  scene.StartRun();
  scene.manager->backgroundLevel = 4;
  scene.controller->SpawnTile();
  const TileScript* gateTile = scene.controller->lastTile->GetComponent<TileScript>();
  EXPECT_EQ(StraightRoadScene::LevelOf(*gateTile), 4);
  EXPECT_TRUE(scene.controller->levelChanged);
  EXPECT_TRUE(gateTile->levelGateObject->activeSelf());
  EXPECT_FALSE(gateTile->activeObstacle);
  scene.controller->SpawnTile();
  const TileScript* next = scene.controller->lastTile->GetComponent<TileScript>();
  EXPECT_FALSE(scene.controller->levelChanged);
  EXPECT_FALSE(next->levelGateObject->activeSelf());
  EXPECT_TRUE(next->activeObstacle);
}

TEST(TileController, TilesPastMinus100RetireAndTheirReplacementIsLaidInTheSameFrame) {
  StraightRoadScene scene;
  scene.Wake();
  scene.StartRun();
  scene.controller->runSpeed = 60.0f;
  // Fixed speed, no launch: the road runs as if the first touch were long past.
  scene.manager->gameStarted = false;

  // A tile at exactly -100 still moves.
  TileScript* first = scene.RoadTiles().front();
  first->transform()->SetPosition({0.0f, 0.0f, -100.0f});
  scene.Step(kFrame);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_NEAR(first->transform()->position().z, -101.0f, 1e-3f);

  // The next frame finds it below -100: it goes back to its pool and, that same frame,
  // the top of the pool (the same copy) is laid at the far end.
  GameObject* lastBefore = scene.controller->lastTile.get();
  const Vector3 farExit = lastBefore->transform()->GetChild(0)->position();
  scene.Step(kFrame);
  const std::vector<TileScript*> road = scene.RoadTiles();
  ASSERT_EQ(road.size(), 8u);
  EXPECT_EQ(scene.controller->lastTile.get(), first->gameObject());
  EXPECT_EQ(road.back(), first);
  // Laid at the exit as it stood this frame, within one frame of road movement.
  EXPECT_NEAR(first->transform()->position().z, farExit.z - 1.0f, 1.0f + 1e-3f);
}

TEST(TileController, AResumedRunKeepsTheRoadAndTheEndOfItsChain) {
  StraightRoadScene scene;
  scene.Wake();
  scene.StartRun();
  scene.controller->runSpeed = 0.0f;  // stopped by the crash
  const std::vector<TileScript*> before = scene.RoadTiles();
  GameObject* end = scene.controller->lastTile.get();
  scene.manager->gameStarted = true;

  scene.ResumeRun();
  EXPECT_EQ(scene.RoadTiles(), before);
  EXPECT_EQ(scene.controller->lastTile.get(), end);
  EXPECT_FALSE(scene.manager->gameStarted);
  EXPECT_FLOAT_EQ(scene.controller->runSpeed, 0.0f);

  // The next tile goes on at the far end, not onto the start tile by the vehicle.
  scene.controller->SpawnTile();
  EXPECT_NEAR(scene.controller->lastTile->transform()->position().z, end->transform()->GetChild(0)->position().z,
              std::fabs(scene.controller->frameOffset) + 1e-4f);
}

TEST(TileController, GameEndGivesEveryTileBackToItsPool) {
  StraightRoadScene scene;
  scene.Wake();
  scene.manager->backgroundLevel = 2;
  scene.StartRun();
  scene.manager->levelRunning = false;
  CasualGameManager::GameEnd.Raise();
  EXPECT_TRUE(scene.RoadTiles().empty());
  EXPECT_EQ(scene.controller->Level2background().size(), 10u);
  std::set<const GameObject*> distinct;
  for (const Ref<GameObject>& tile : scene.controller->Level2background()) distinct.insert(tile.get());
  EXPECT_EQ(distinct.size(), 10u);
}

TEST(TileController, SceneBreachesAreLoggedAtCreationAndAnEmptyPoolLaysNothing) {
  struct Row {
    const char* rule;
    int templates;
    int poolSize;
    const char* logged;
  };
  const Row rows[] = {
      {"nine templates", 9, 10, "9 tile templates"},
      {"eleven templates", 11, 10, "11 tile templates"},
      {"a pool smaller than the first tiles", 10, 5, "poolSize 5 is below initialTileCount 8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    LogCapture log;
    StraightRoadOptions options;
    options.templates = row.templates;
    options.poolSize = row.poolSize;
    StraightRoadScene scene(options);
    scene.Wake();
    EXPECT_EQ(log.Count(row.logged), 1u);
  }

  StraightRoadOptions options;
  options.poolSize = 2;
  StraightRoadScene scene(options);
  scene.Wake();
  LogCapture log;
  scene.manager->backgroundLevel = 1;
  scene.StartRun();
  // Two tiles, then one log line for the six spawns that found the pool empty.
  ASSERT_EQ(scene.RoadTiles().size(), 2u);
  EXPECT_EQ(log.Count("pool of background level 1 is empty"), 1u);
  EXPECT_EQ(scene.controller->lastTile.get(), scene.RoadTiles().back()->gameObject());
}

TEST(TileController, EleventhBackgroundLevelLaysNoTile) {
  StraightRoadOptions options;
  options.templates = 11;
  StraightRoadScene scene(options);
  scene.Wake();
  scene.manager->backgroundLevel = 11;
  scene.StartRun();
  EXPECT_TRUE(scene.RoadTiles().empty());
  EXPECT_EQ(scene.controller->lastTile.get(), scene.startTile);
}

TEST(TileController, TheFirstTouchRampsFromStandstillAndTheZonesWaitForTheRamp) {
  constexpr float dt = 0.25f;
  StraightRoadScene scene;
  scene.Wake();
  scene.StartRun();
  CasualGameManager& m = *scene.manager;
  TileController& road = *scene.controller;
  road.speedZoneCounter = 1;

  // Without the tap-to-start flag a touch does nothing.
  scene.world.input().FingerDown(0, {500.0f, 500.0f});
  scene.Step(dt);
  EXPECT_FALSE(m.gameStarted);
  EXPECT_FLOAT_EQ(road.runSpeed, 2.0f);

  m.tapToStartEnabled = true;
  scene.Step(dt);
  EXPECT_TRUE(m.gameStarted);
  EXPECT_FLOAT_EQ(road.runSpeed, 0.0f);
  scene.Step(dt, 8);
  EXPECT_NEAR(road.runSpeed, 27.5f, 1e-3f);
  // Inside an accelerate zone, yet nothing but the ramp until it ends.
  EXPECT_TRUE(road.awaitingLaunch);
  EXPECT_FALSE(road.boostApplied);
  scene.Step(dt, 8);
  EXPECT_FLOAT_EQ(road.runSpeed, 55.0f);
  EXPECT_FALSE(road.awaitingLaunch);
  EXPECT_FALSE(road.boostApplied);
  scene.Step(dt);
  EXPECT_TRUE(road.boostApplied);

  // A later run: the crash stopped the road, and the zone logic no longer waits. In the first
  // frame that finds the new ramp above 0 the return to the base speed replaces it.
  road.CallSpeedChange(road.runSpeed, 0.0f, 0.0f);
  road.speedZoneCounter = 0;
  scene.StartRun();
  m.tapToStartEnabled = true;
  scene.Step(dt);
  EXPECT_TRUE(m.gameStarted);
  EXPECT_FLOAT_EQ(road.runSpeed, 0.0f);
  // The frame step reads the speed the routines set the frame before: 0, then the ramp's first.
  scene.Step(dt);
  EXPECT_FALSE(road.restoreBlocked);
  EXPECT_GT(road.runSpeed, 0.0f);
  scene.Step(dt);
  EXPECT_TRUE(road.restoreBlocked);
  // Four seconds from there, not from the tap.
  scene.Step(dt, 15);
  EXPECT_LT(road.runSpeed, 55.0f);
  scene.Step(dt);
  EXPECT_FLOAT_EQ(road.runSpeed, 55.0f);
  EXPECT_FALSE(road.restoreBlocked);
}

TEST(TileController, SpeedZonesDriveTheRunSpeedByTheirStateMachine) {
  constexpr float dt = 0.25f;
  const float kNone = -1.0f;
  struct Row {
    const char* rule;
    int counter;
    float speed;
    bool boost = false, slow = false, restore = false, awaiting = false, started = true;
    // The change that starts: its target and seconds (kNone: none), and the flags after it.
    float target = -1.0f, seconds = -1.0f;
    bool boostAfter = false, slowAfter = false, restoreAfter = false;
  };
  auto row = [](const char* rule, int counter, float speed) { return Row{rule, counter, speed}; };
  std::vector<Row> rows;
  Row r = row("an accelerate zone drives to base + 20 in 1 s", 1, 55.0f);
  r.target = 75.0f, r.seconds = 1.0f, r.boostAfter = true;
  rows.push_back(r);
  r = row("two overlapping accelerate zones start the same change", 2, 40.0f);
  r.target = 75.0f, r.seconds = 1.0f, r.boostAfter = true;
  rows.push_back(r);
  r = row("a brake zone drives to base - slowDownAmount, with -20 base + 20", -1, 55.0f);
  r.target = 75.0f, r.seconds = 1.0f, r.slowAfter = true, r.restoreAfter = true;
  rows.push_back(r);
  r = row("out of the zones above the base: back to it in 8 s", 0, 75.0f);
  r.target = 55.0f, r.seconds = 8.0f, r.restoreAfter = true;
  rows.push_back(r);
  r = row("out of the zones below the base: back to it in 4 s", 0, 30.0f);
  r.target = 55.0f, r.seconds = 4.0f, r.restoreAfter = true;
  rows.push_back(r);
  rows.push_back(row("at the base speed nothing starts", 0, 55.0f));
  r = row("a return waits while blocked", 0, 75.0f);
  r.restore = true;
  rows.push_back(r);
  r = row("a boost that runs is not started again", 1, 60.0f);
  r.boost = true;
  rows.push_back(r);
  r = row("a brake that runs is not started again", -1, 60.0f);
  r.slow = true, r.restore = true;
  rows.push_back(r);
  r = row("the zones wait for the launch", 1, 55.0f);
  r.awaiting = true;
  rows.push_back(r);
  rows.push_back(row("a stopped road ignores the zones", 1, 0.0f));
  r = row("before the first touch the zones do nothing", 1, 55.0f);
  r.started = false;
  rows.push_back(r);

  for (const Row& c : rows) {
    SCOPED_TRACE(c.rule);
    StraightRoadScene scene;
    GameObject* effect = StartWithBoostEffect(scene);
    TileController& road = *scene.controller;
    scene.manager->gameStarted = c.started;
    road.runSpeed = c.speed;
    road.speedZoneCounter = c.counter;
    road.boostApplied = c.boost;
    road.slowApplied = c.slow;
    road.restoreBlocked = c.restore;
    road.awaitingLaunch = c.awaiting;

    scene.Step(dt);
    if (c.target == kNone) {
      scene.Step(dt, 8);
      EXPECT_FLOAT_EQ(road.runSpeed, c.speed);
      EXPECT_EQ(road.boostApplied, c.boost);
      EXPECT_EQ(road.slowApplied, c.slow);
      EXPECT_EQ(road.restoreBlocked, c.restore);
      EXPECT_FALSE(effect->activeSelf());
      continue;
    }
    EXPECT_FLOAT_EQ(road.runSpeed, c.speed);
    EXPECT_EQ(road.boostApplied, c.boostAfter);
    EXPECT_EQ(road.slowApplied, c.slowAfter);
    EXPECT_EQ(road.restoreBlocked, c.restoreAfter);
    EXPECT_EQ(effect->activeSelf(), c.boostAfter);
    // Every completed change clears all flags; count the frames to it.
    int frames = 0;
    while (frames < 100 && (road.boostApplied || road.slowApplied || road.restoreBlocked)) {
      scene.Step(dt);
      ++frames;
    }
    EXPECT_FLOAT_EQ(static_cast<float>(frames) * dt, c.seconds);
    EXPECT_FLOAT_EQ(road.runSpeed, c.target);
  }
}

TEST(TileController, InsideAZoneTheChangeStartsAgainWhenItEndsAndTheBoostShowsAgain) {
  constexpr float dt = 0.25f;
  StraightRoadScene scene;
  GameObject* effect = StartWithBoostEffect(scene);
  TileController& road = *scene.controller;
  scene.manager->gameStarted = true;
  road.awaitingLaunch = false;
  road.runSpeed = 55.0f;
  road.speedZoneCounter = 1;
  scene.Step(dt, 5);
  EXPECT_FLOAT_EQ(road.runSpeed, 75.0f);
  EXPECT_FALSE(road.boostApplied);
  // Hidden meanwhile by someone else: the next frame starts the same change again, from the
  // target to the target, and shows it again.
  effect->SetActive(false);
  scene.Step(dt);
  EXPECT_TRUE(road.boostApplied);
  EXPECT_TRUE(effect->activeSelf());
  scene.Step(dt, 4);
  EXPECT_FLOAT_EQ(road.runSpeed, 75.0f);
}

TEST(TileController, InstanceFindsTheSceneRoadByTypeAndAgainOnceItIsGone) {
  StraightRoadScene scene;
  scene.Wake();
  EXPECT_EQ(TileController::Instance(), scene.controller);
  GameObject* other = scene.world.CreateObject("OtherRoad");
  TileController* replacement = other->AddComponent<TileController>();
  // The kept one still lives: the lookup does not run again.
  EXPECT_EQ(TileController::Instance(), scene.controller);
  scene.world.Destroy(scene.controller->gameObject());
  scene.Step();
  EXPECT_EQ(TileController::Instance(), replacement);
}

TEST(TileController, PointsComeOncePerWholeUnitOfTheOdometerAtMostOncePerFrame) {
  struct Row {
    const char* rule;
    float speed;
    float frameTime;
    int frames;
    int points;
  };
  const Row rows[] = {
      {"55 / 170 per frame: 10 points in 31 frames", 55.0f, kFrame, 31, 10},
      {"per frame, whatever the frame time", 55.0f, 1.0f / 30.0f, 31, 10},
      {"at most one point a frame", 400.0f, kFrame, 10, 10},
      {"a stopped road scores nothing", 0.0f, kFrame, 100, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    StraightRoadScene scene;
    scene.Wake();
    scene.StartRun();
    TileController& road = *scene.controller;
    road.runSpeed = row.speed;
    road.scoreDistance = 0.0f;
    road.lastScoredDistance = 0.0f;
    scene.manager->points = 0;
    scene.Step(row.frameTime, row.frames);
    EXPECT_EQ(scene.manager->points, row.points);
    EXPECT_NEAR(road.scoreDistance, row.speed / 170.0f * static_cast<float>(row.frames), 1e-3f);
  }
}

TEST(TileController, ACrashStopsTheRoadAtOnceAndTheFinishOverHalfASecond) {
  StraightRoadScene scene;
  scene.Wake();
  scene.StartRun();
  TileController& road = *scene.controller;
  road.runSpeed = 55.0f;
  const float z = scene.RoadTiles().front()->transform()->position().z;
  road.CallSpeedChange(road.runSpeed, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(road.runSpeed, 0.0f);
  EXPECT_FALSE(road.awaitingLaunch);
  scene.Step(kFrame, 10);
  EXPECT_FLOAT_EQ(scene.RoadTiles().front()->transform()->position().z, z);

  // Started between frames, its first step counts the last frame's time.
  road.runSpeed = 55.0f;
  road.CallSpeedChange(road.runSpeed, 0.0f, 0.5f);
  scene.Step(0.25f, 2);
  EXPECT_GT(road.runSpeed, 0.0f);
  EXPECT_LT(road.runSpeed, 55.0f);
  scene.Step(0.25f);
  EXPECT_FLOAT_EQ(road.runSpeed, 0.0f);
}

}  // namespace
}  // namespace enginetest
