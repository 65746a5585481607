#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "support/SwipeVehicleScene.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = SwipeVehicleScene::kFrame;

TEST(SwipeController, AWholeShortSideDragAtAClockOf100SecondsSmoothsTo40) {
  SwipeVehicleScene scene;
  scene.Wake();
  scene.Step(33.0f, 3);
  scene.Step(0.49f);
  scene.FingerDown();
  scene.Step(0.24f);
  scene.FingerMoveBy({scene.vehicle->screenMin, 0.0f});
  scene.Step(0.25f);
  ASSERT_NEAR(scene.world.time().time(), 100.0f, 1e-3f);
  // 200 units before smoothing; t = 0.002 x 100 = 0.2 of the way from 0.
  EXPECT_NEAR(scene.vehicle->smoothedLateral, 40.0f, 1e-3f);
  EXPECT_NEAR(scene.vehicle->targetX, 40.0f, 1e-3f);
  // Half the way there in a quarter second at a follow rate of 2; toward +x tilts negative.
  EXPECT_NEAR(scene.vehicleObject->transform()->position().x, 20.0f, 1e-3f);
  EXPECT_NEAR(scene.vehicle->tilt, -20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scene.vehicle->lateralDelta, 0.0f);
}

TEST(SwipeController, WithoutADragTheVehicleHoldsItsPlaceOnlyWhenItStartsAtZero) {
  struct Row {
    const char* rule;
    float startX;
    bool drifts;
  };
  const Row rows[] = {
      {"from x = 0 it does not move until dragged", 0.0f, false},
      {"from x = 3 its first sideways step is 3: it drifts toward larger x", 3.0f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    SwipeVehicleSceneOptions options;
    options.start = {row.startX, 0.0f, 0.0f};
    SwipeVehicleScene scene(options);
    scene.Wake();
    scene.Step(kFrame, 50);
    const float x = scene.vehicleObject->transform()->position().x;
    if (row.drifts) {
      EXPECT_GT(x, row.startX + 1.0f);
    } else {
      EXPECT_FLOAT_EQ(x, row.startX);
    }
  }
}

TEST(SwipeController, AHorizontalDragMovesSidewaysAndTurnsOnlyWhereTheSwitchesSay) {
  struct Row {
    const char* rule;
    bool locked, orbits, limitYaw;
    float min1, max1, min2, max2;
    Vector3 euler;  // the object's Euler angles after one drag of the whole short side
  };
  // One frame of 0.02 s and a drag of 200 units turn by 0.02 x 15 x 200 = 60 degrees.
  const Row rows[] = {
      {"locked: no roll, no orbit", true, false, false, 0.0f, 360.0f, 0.0f, 360.0f, {0.0f, 0.0f, 0.0f}},
      {"unlocked: rolls about its forward axis", false, false, false, 0.0f, 360.0f, 0.0f, 360.0f, {0.0f, 0.0f, 60.0f}},
      {"orbits the target about world up", false, true, false, 0.0f, 360.0f, 0.0f, 360.0f, {0.0f, 60.0f, 0.0f}},
      {"limited yaw outside both ranges turns", false, true, true, 0.0f, 90.0f, 300.0f, 360.0f, {0.0f, 60.0f, 0.0f}},
      {"limited yaw inside the first range does not", false, true, true, 100.0f, 300.0f, 0.0f, 10.0f, {}},
      {"limited yaw inside the second range does not", false, true, true, 0.0f, 90.0f, 150.0f, 250.0f, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    SwipeVehicleScene scene;
    SwipeController& v = *scene.vehicle;
    v.lateralTurnLocked = row.locked;
    v.lateralOrbits = row.orbits;
    v.limitYaw = row.limitYaw;
    v.blockedYawMin1 = row.min1;
    v.blockedYawMax1 = row.max1;
    v.blockedYawMin2 = row.min2;
    v.blockedYawMax2 = row.max2;
    scene.Wake();
    scene.FingerDown();
    scene.Step(kFrame);
    scene.FingerMoveBy({scene.vehicle->screenMin, 0.0f});
    scene.Step(kFrame);
    const Vector3 e = scene.vehicleObject->transform()->eulerAngles();
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), Quaternion::Euler(row.euler)), 0.01f)
        << e.x << " " << e.y << " " << e.z;
    // Whatever the switches, the drag feeds the sideways step.
    EXPECT_GT(v.smoothedLateral, 0.0f);
  }
}

TEST(SwipeController, AVerticalDragStepIsCappedAboveAndTiltsWithinThePitchWindow) {
  struct Row {
    const char* rule;
    bool orbits;
    float startPitch;  // the object's Euler x before the drag
    float step;        // pixels, upward
    float pitchDelta;
    bool turns;
  };
  const Row rows[] = {
      {"+10 pixels count as the cap of 4", false, 0.0f, 10.0f, 4.0f, true},
      {"-10 pixels count in full", false, 0.0f, -10.0f, -10.0f, true},
      {"orbiting past 90 (at 275, step 0.5) does not tilt", true, 275.0f, 0.5f, 0.5f, false},
      {"orbiting at 1 with a step of 0.5 (p = 0.5) does not tilt", true, 1.0f, 0.5f, 0.5f, false},
      {"orbiting at 1 with a step of -2 (p = 3) tilts", true, 1.0f, -2.0f, -2.0f, true},
      {"orbiting at 30 with a step of 0.5 tilts", true, 30.0f, 0.5f, 0.5f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    SwipeVehicleScene scene;
    scene.vehicle->pitchEnabled = true;
    scene.vehicle->pitchOrbits = row.orbits;
    scene.vehicleObject->transform()->SetRotation(Quaternion::Euler(row.startPitch, 0.0f, 0.0f));
    scene.Wake();
    scene.FingerDown();
    scene.Step(kFrame);
    const Quaternion before = scene.vehicleObject->transform()->rotation();
    // A long frame, so the turn is well above what the angle test can tell from none.
    constexpr float dt = 0.5f;
    scene.FingerMoveBy({0.0f, row.step});
    scene.Step(dt);
    EXPECT_FLOAT_EQ(scene.vehicle->pitchDelta, row.pitchDelta);
    const float turned = Quaternion::Angle(before, scene.vehicleObject->transform()->rotation());
    EXPECT_EQ(turned > 1e-4f, row.turns) << turned;
    if (!row.orbits) {
      // In place, by frame time x step x the pitch speed of 2 set before the first frame.
      EXPECT_NEAR(turned, dt * std::fabs(row.pitchDelta) * 2.0f, 0.02f);
    }
  }
}

TEST(SwipeController, AResetWithASmoothedStepOfExactlyZeroGlidesBackToTheOldTarget) {
  SwipeVehicleScene scene;
  // No smoothing: the step is the drag, and exactly 0 in the frame after it.
  scene.vehicle->smoothingPerSecond = 500.0f;
  scene.Wake();
  scene.FingerDown();
  scene.Step(kFrame);
  scene.FingerMoveBy({scene.vehicle->screenMin / 20.0f, 0.0f});
  scene.Step(kFrame);
  EXPECT_NEAR(scene.vehicle->targetX, 10.0f, 1e-4f);
  scene.Step(kFrame);
  EXPECT_FLOAT_EQ(scene.vehicle->smoothedLateral, 0.0f);
  EXPECT_FLOAT_EQ(scene.vehicle->tiltRate, 2.0f);

  scene.RestartRun();
  EXPECT_FLOAT_EQ(scene.vehicleObject->transform()->position().x, 0.0f);
  scene.Step(kFrame, 200);
  EXPECT_NEAR(scene.vehicleObject->transform()->position().x, 10.0f, 0.1f);
}

TEST(SwipeController, AnObstacleStopsTheRoadAtOnceAndTheManagerHearsThreeSecondsLater) {
  struct Row {
    const char* rule;
    bool controlEnabled;
    bool switchedOffDuringTheCrash;
  };
  const Row rows[] = {
      {"a crash", true, false},
      {"a crash even with the controls off", false, false},
      {"a crash cut short by switching the vehicle off is never told", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    SwipeVehicleScene scene;
    scene.vehicle->controlEnabled = row.controlEnabled;
    scene.Wake();
    CasualGameManager& m = *scene.manager;
    // An endless crash clears the tiles passed first thing: the sign the manager heard.
    m.isInfinite = true;
    m.tilesPassed = 5;
    scene.road->runSpeed = 55.0f;
    scene.Step(kFrame, 15);  // past the crash effect's first showing

    LogCapture log;
    scene.AddVolume("Obstacle", {0.0f, 0.0f, 0.0f});
    scene.AddVolume("Obstacle", {0.2f, 0.0f, 0.0f});
    scene.Step(kFrame);
    SwipeController& v = *scene.vehicle;
    EXPECT_TRUE(v.crashed);
    EXPECT_FALSE(v.crashPending);
    // A second obstacle before the crash began only writes its line.
    EXPECT_EQ(log.Count("Just crashed with Obstacle"), 2u);
    // The road stops at once: a change to 0 of no duration.
    ASSERT_EQ(scene.road->changes.size(), 1u);
    EXPECT_FLOAT_EQ(scene.road->changes[0].from, 55.0f);
    EXPECT_FLOAT_EQ(scene.road->changes[0].duration, 0.0f);
    EXPECT_FLOAT_EQ(scene.road->runSpeed, 0.0f);
    EXPECT_FALSE(scene.parts.trail->activeSelf());
    EXPECT_FALSE(scene.parts.visual->activeSelf());
    EXPECT_TRUE(scene.parts.crashEffect->activeSelf());
    EXPECT_TRUE(v.body->isKinematic());

    // During the crash obstacles are ignored, without a line.
    scene.AddVolume("Obstacle", {-0.2f, 0.0f, 0.0f});
    scene.Step(kFrame);
    EXPECT_EQ(log.Count("Just crashed with"), 2u);

    if (row.switchedOffDuringTheCrash) {
      scene.gameplayRoot->SetActive(false);
      scene.Step(kFrame, 200);
      EXPECT_EQ(m.tilesPassed, 5);
      continue;
    }
    scene.Step(kFrame, 140);  // 2.84 s after the crash
    EXPECT_EQ(m.tilesPassed, 5);
    scene.Step(kFrame, 10);
    EXPECT_EQ(m.tilesPassed, 0);

    // Enabled again: reset, driving.
    scene.RestartRun();
    EXPECT_FALSE(v.crashed);
    EXPECT_FALSE(scene.parts.crashEffect->activeSelf());
    EXPECT_FALSE(v.body->isKinematic());
    EXPECT_TRUE(scene.parts.trail->activeSelf());
    EXPECT_TRUE(scene.parts.visual->activeSelf());
  }
}

TEST(SwipeController, TheFinishLineStopsTheRoadOverHalfASecondAndCompletesTheLevel) {
  for (bool withRoad : {true, false}) {
    SCOPED_TRACE(withRoad ? "with the road" : "no road in the scene: its calls are skipped");
    SwipeVehicleSceneOptions options;
    options.road = withRoad;
    SwipeVehicleScene scene(options);
    scene.Wake();
    if (scene.road) scene.road->runSpeed = 40.0f;
    const int level = scene.manager->gameLevel;
    LogCapture log;
    scene.AddVolume("Finish Line", {0.0f, 0.0f, 0.0f});
    scene.Step(kFrame);
    EXPECT_EQ(log.Count("Level Finished!"), 1u);
    EXPECT_FALSE(scene.parts.visual->activeSelf());
    EXPECT_EQ(scene.manager->gameLevel, level + 1);
    EXPECT_FALSE(scene.vehicle->crashed);
    if (scene.road) {
      ASSERT_EQ(scene.road->changes.size(), 1u);
      EXPECT_FLOAT_EQ(scene.road->changes[0].from, 40.0f);
      EXPECT_FLOAT_EQ(scene.road->changes[0].to, 0.0f);
      EXPECT_FLOAT_EQ(scene.road->changes[0].duration, 0.5f);
    }
    // Steering goes on.
    scene.FingerDown();
    scene.Step(kFrame);
    scene.FingerMoveBy({scene.vehicle->screenMin, 0.0f});
    scene.Step(kFrame, 20);
    EXPECT_GT(scene.vehicleObject->transform()->position().x, 0.0f);

    // A crash without a road still reaches the manager.
    scene.manager->isInfinite = true;
    scene.manager->tilesPassed = 5;
    scene.AddVolume("Obstacle", scene.vehicleObject->transform()->position());
    scene.Step(kFrame, 160);
    EXPECT_EQ(scene.manager->tilesPassed, 0);
  }
}

TEST(SwipeController, TheCrashEffectShowsOnceOutOfSightBeforeTheFirstFrameOfPlay) {
  SwipeVehicleScene scene;
  const Transform* effect = scene.parts.crashEffect->transform();
  const Vector3 home = effect->localPosition();
  scene.Wake();
  EXPECT_TRUE(scene.parts.crashEffect->activeSelf());
  EXPECT_TRUE(effect->localPosition() == Vector3(1000.0f, 1000.0f, -1000.0f));
  // A crash in that time shows it where it is; the end of the wait hides it all the same.
  scene.AddVolume("Obstacle", {0.0f, 0.0f, 0.0f});
  scene.Step(kFrame);
  EXPECT_TRUE(scene.vehicle->crashed);
  EXPECT_TRUE(effect->localPosition() == Vector3(1000.0f, 1000.0f, -1000.0f));
  scene.Step(kFrame, 10);
  EXPECT_FALSE(scene.parts.crashEffect->activeSelf());
  EXPECT_TRUE(effect->localPosition() == home);
}

TEST(SwipeController, AResumeLetsTheObstacleThatWasHitPassUntilItIsSwitchedOff) {
  SwipeVehicleScene scene;
  scene.Wake();
  scene.Step(kFrame, 15);
  GameObject* obstacle = scene.AddVolume("Obstacle", {0.0f, 0.0f, 0.0f});
  scene.Step(kFrame, 161);
  ASSERT_TRUE(scene.vehicle->crashed);

  // A fresh run forgives nothing: back at its start on the obstacle, it crashes at once.
  scene.RestartRun(false);
  scene.Step(kFrame);
  EXPECT_TRUE(scene.vehicle->crashed);
  scene.Step(kFrame, 160);

  // The rewarded video bought a resume: the obstacle that was hit crashes no one now,
  LogCapture log;
  scene.RestartRun(true);
  scene.Step(kFrame, 10);
  EXPECT_FALSE(scene.vehicle->crashed);
  EXPECT_EQ(log.Count("Just crashed"), 0u);
  EXPECT_TRUE(obstacle->activeSelf());
  // but once it has left the road (its tile switched off) and come back, it is an obstacle again.
  obstacle->SetActive(false);
  scene.Step(kFrame);
  obstacle->SetActive(true);
  scene.Step(kFrame);
  EXPECT_TRUE(scene.vehicle->crashed);
  scene.Step(kFrame, 160);

  // Any other obstacle crashes a resumed vehicle as ever.
  scene.RestartRun(true);
  scene.Step(kFrame, 5);
  EXPECT_FALSE(scene.vehicle->crashed);
  scene.AddVolume("Obstacle", {0.3f, 0.0f, 0.0f});
  scene.Step(kFrame);
  EXPECT_TRUE(scene.vehicle->crashed);
}

}  // namespace
}  // namespace enginetest
