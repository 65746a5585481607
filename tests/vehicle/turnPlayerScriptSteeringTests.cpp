/*
 * Tests how touches become steering, heading, lean and speed on the turning vehicle, and what a
 * restart keeps or resets. Each test builds its own VehicleScene, wakes it, scripts a finger and
 * steps frames, then reads the vehicle's public state. Input is scripted before the step that
 * should see it, so the order of finger calls and steps is part of each expectation. Expected
 * values are worked out from screen width, speed and frame time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/math/Mathf.h"
#include "support/VehicleScene.h"

namespace enginetest {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Gives the signed turn from zero, so a heading of 350 degrees reads as -10 and comparisons near
// zero do not jump by a full circle.
float Yaw(const engine::Transform* t) { return Mathf::DeltaAngle(0.0f, t->eulerAngles().y); }

// The rows form one continuous gesture on one scene, each starting from the input the row before
// left behind. Reordering or removing a row changes what the later ones should expect.
TEST(turnPlayerScriptSteering, EachTouchPhaseSetsOrKeepsTheSteeringInput) {
  VehicleScene scene;
  scene.Wake();
  const float width = static_cast<float>(scene.world.screen().width());
  const float unit = 30.0f / width;  // input per pixel across

  struct Frame {
    const char* rule;
    std::function<void(VehicleScene&)> script;
    float expectedX;
  } frames[] = {
      {"a touch that begins keeps the input of the frame before (none)", [](VehicleScene& s) { s.FingerDown(); }, 0.0f},
      {"a moving touch steers by its movement over the screen width", [](VehicleScene& s) { s.Swipe(120.0f); },
       120.0f * unit},
      {"a finger held still steers nothing", [](VehicleScene&) {}, 0.0f},
      {"moving again steers again", [](VehicleScene& s) { s.Swipe(-60.0f); }, -60.0f * unit},
      {"the lifting frame repeats the last input", [](VehicleScene& s) { s.FingerUp(); }, -60.0f * unit},
      {"no touch clears the input", [](VehicleScene&) {}, 0.0f},
      {"a new touch begins from nothing", [](VehicleScene& s) { s.FingerDown(); }, 0.0f},
      {"moving", [](VehicleScene& s) { s.Swipe(90.0f); }, 90.0f * unit},
      {"a cancelled touch keeps the input too", [](VehicleScene& s) { s.world.input().FingerCancel(0); }, 90.0f * unit},
  };
  for (const Frame& f : frames) {
    f.script(scene);
    const float pivotBefore = Yaw(scene.pivot);
    scene.Step();
    EXPECT_NEAR(scene.vehicle->steerInput.x, f.expectedX, 1e-5f) << f.rule;
    EXPECT_NEAR(scene.vehicle->lastSteerInput.x, f.expectedX, 1e-5f) << f.rule;
    // Three degrees per input unit at a sensitivity of 0.5: a swipe over a tenth of the width is 3
    // units and turns the pivot 4.5 degrees. The difference is taken per frame because the pivot
    // keeps its angle between rows.
    EXPECT_NEAR(Mathf::DeltaAngle(pivotBefore, Yaw(scene.pivot)), f.expectedX * 3.0f * 0.5f, 1e-3f) << f.rule;
  }
}

TEST(turnPlayerScriptSteering, TouchesAreIgnoredUntilThePartsAreFoundAndAfterTheRunIsOver) {
  VehicleScene scene;
  // Ends the load without the frame that Wake() would run, so the finger can already be down in
  // the very first one.
  scene.world.EndLoad();
  // Down in the enabling frame itself: the parts come only at its end.
  scene.FingerDown();
  scene.Step();
  EXPECT_TRUE(scene.vehicle->partsReady);
  scene.Swipe(100.0f);
  scene.Step();
  EXPECT_GT(scene.vehicle->steerInput.x, 0.0f) << "from the frame after the parts were found";

  scene.vehicle->runOver = true;
  // The finger is still down and moves again, so the zeros below come from the finished run and
  // not from a missing touch.
  scene.Swipe(100.0f);
  scene.Step();
  EXPECT_EQ(scene.vehicle->steerInput.x, 0.0f);
  EXPECT_EQ(scene.vehicle->lastSteerInput.x, 0.0f);
}

// Steering follows finger movement and so ignores frame time, while travel is speed times a step
// of at most 0.038 s. At 85 that is about 0.71 for 1/120 s, 2.83 for 1/30 s, and 3.23 instead of
// 8.5 for 0.1 s.
TEST(turnPlayerScriptSteering, ThePivotTurnsByTheSameAnglePerFrameWhateverTheFrameTimeButTheVehicleSlowsDown) {
  for (float dt : {1.0f / 120.0f, 1.0f / 30.0f, 0.1f}) {
    VehicleScene scene;
    scene.Wake();
    scene.Launch(85.0f);
    const float pixels = scene.PixelsFor(10.0f);
    scene.FingerDown();
    // Spends the frame in which the touch begins, which steers nothing, so the measured frame
    // holds the swipe alone.
    scene.Step(dt);
    const float before = Yaw(scene.pivot);
    const Vector3 from = scene.player->transform()->position();
    scene.Swipe(pixels);
    scene.Step(dt);
    EXPECT_NEAR(Mathf::DeltaAngle(before, Yaw(scene.pivot)), 10.0f, 1e-3f) << "dt " << dt;
    const float travelled = Vector3::Distance(from, scene.player->transform()->position());
    EXPECT_NEAR(travelled, 85.0f * Mathf::Min(dt, 0.038f), 1e-3f) << "dt " << dt << ": the step is capped";
  }
}

TEST(turnPlayerScriptSteering, TheHeadingFreezesAt115DegreesFromTheTileAndFollowsAgainWhenTurnedBack) {
  VehicleScene scene;
  scene.Wake();
  // The volume is not rotated, so the tile's heading is 0 and the heading error equals the pivot's
  // yaw.
  scene.AddVolumeAtVehicle("TileStart");
  scene.Step();
  ASSERT_EQ(scene.manager->tilesPassed, 1);

  scene.FingerDown();
  scene.Step();
  // Three turns of 40 degrees end at 120, past the limit of 115. The vehicle trails the pivot, so
  // it is caught at some smaller yaw, which is why the test records the frozen value instead of
  // naming one.
  for (int i = 0; i < 3; ++i) {
    scene.Swipe(scene.PixelsFor(40.0f));
    scene.Step();
  }
  ASSERT_NEAR(Yaw(scene.pivot), 120.0f, 1e-2f);
  EXPECT_NEAR(scene.vehicle->headingError, 120.0f, 1e-2f);
  const float frozen = Yaw(scene.player->transform());
  EXPECT_LT(frozen, 115.0f);
  scene.Step(kFrame, 10);
  EXPECT_NEAR(Yaw(scene.player->transform()), frozen, 1e-4f) << "held while the pivot stays past the limit";

  scene.Swipe(-scene.PixelsFor(20.0f));
  scene.Step();
  EXPECT_NEAR(scene.vehicle->headingError, 100.0f, 1e-2f);
  // The heading eases towards the pivot, so it gets 60 frames, or 1.2 s, to settle within half a
  // degree.
  scene.Step(kFrame, 60);
  EXPECT_NEAR(Yaw(scene.player->transform()), 100.0f, 0.5f) << "follows again once turned back";
}

// The lean is -25 times the mean of this frame's and the last frame's input, held within 60
// degrees. A swipe of 0.02 widths is 0.6 input: the first frame averages 0.3 and leans -7.5, the
// second averages 0.6 and leans -15. At 0.2 widths the first mean is already 3, which would be -75
// and is cut to -60.
TEST(turnPlayerScriptSteering, TheModelLeansAgainstTheSwipeWithinSixtyDegrees) {
  struct Case {
    const char* rule;
    float pixelsPerWidth;  // of the two moving frames
    bool invertLean;
    float firstLean;  // half of this frame's input, the last frame's being 0
    float secondLean;
  } cases[] = {
      {"a swipe right leans left (negative)", 0.02f, false, -7.5f, -15.0f},
      {"a swipe left leans right", -0.02f, false, 7.5f, 15.0f},
      {"a hard swipe is clamped", 0.2f, false, -60.0f, -60.0f},
      {"inverted: the stored input is halved and turned round", 0.02f, true, 3.75f, 7.5f},
  };
  for (const Case& c : cases) {
    VehicleScene scene;
    scene.Wake();
    scene.vehicle->invertLean = c.invertLean;
    const float width = static_cast<float>(scene.world.screen().width());
    scene.FingerDown();
    scene.Step();
    scene.Swipe(c.pixelsPerWidth * width);
    scene.Step();
    EXPECT_NEAR(scene.vehicle->leanAngle, c.firstLean, 1e-3f) << c.rule;
    scene.Swipe(c.pixelsPerWidth * width);
    scene.Step();
    EXPECT_NEAR(scene.vehicle->leanAngle, c.secondLean, 1e-3f) << c.rule;
    const float roll = Mathf::DeltaAngle(0.0f, scene.modelObject->transform()->localEulerAngles().z);
    // The product is positive only if both have the same sign, which checks the direction for left
    // and right leans alike.
    EXPECT_GT(roll * c.secondLean, 0.0f) << c.rule << ": the model rolls towards the lean";
    EXPECT_LT(std::fabs(roll), std::fabs(c.secondLean)) << c.rule << ": eased, not snapped";
    if (c.invertLean) {
      EXPECT_NEAR(scene.vehicle->lastSteerInput.x, -0.5f * c.pixelsPerWidth * 30.0f, 1e-4f) << c.rule;
    }
  }
}

// The ramp runs from 0 to 85, so two seconds in it stands near 42.5, with a camera distance of
// about 9.5 and an engine pitch of about 1.
TEST(turnPlayerScriptSteering, TheFirstTouchRampsFromTheCurrentSpeedToCruiseOverFourSeconds) {
  VehicleScene scene;
  scene.Wake();
  scene.manager->tutorialActive = true;
  EXPECT_FLOAT_EQ(scene.follow->distance, 8.0f) << "base distance 10 less 2 at rest";

  scene.FingerDown();
  scene.Step();
  EXPECT_TRUE(scene.vehicle->started);
  EXPECT_FALSE(scene.manager->tutorialActive);
  EXPECT_TRUE(scene.model()->transform()->GetChild(2)->gameObject()->activeSelf()) << "drive effect";
  EXPECT_EQ(scene.vehicleAudio->lastPlay().clip, scene.engineStartClip);
  EXPECT_TRUE(scene.leanSound->isPlaying());
  scene.FingerUp();

  scene.StepSeconds(2.0f);
  EXPECT_NEAR(scene.vehicle->speed, 42.5f, 0.5f);
  EXPECT_NEAR(scene.follow->distance, 8.0f + scene.vehicle->speed / 85.0f * 3.0f, 0.1f);
  // The frame handler reads the speed before this frame's ramp step.
  EXPECT_NEAR(scene.engineSound->pitch(), scene.vehicle->speed / 85.0f + 0.5f, 0.01f);
  // Slightly more than the remaining two seconds, so the ramp has surely ended and the speed can
  // be compared exactly.
  scene.StepSeconds(2.1f);
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 85.0f);
  EXPECT_NEAR(scene.follow->distance, 11.0f, 0.05f) << "the last step leaves the distance just short of cruise's";
  EXPECT_LT(scene.follow->distance, 11.0f);
}

// A restart resets the pose and the started flag but not the speed. The second ramp therefore
// covers only the rest: left at 42.5, it should be halfway to 85, at 63.75, after two seconds.
TEST(turnPlayerScriptSteering, AnAbandonedRunLeavesItsSpeedForTheNextFirstTouchToRampFrom) {
  VehicleScene scene;
  scene.Wake();
  scene.FingerDown();
  scene.Step();
  scene.FingerUp();
  scene.StepSeconds(2.0f);
  const float left = scene.vehicle->speed;
  ASSERT_GT(left, 40.0f);

  scene.RestartRun();
  EXPECT_FLOAT_EQ(scene.vehicle->speed, left) << "not reset when enabled";
  EXPECT_FALSE(scene.vehicle->started);
  EXPECT_EQ(scene.player->transform()->position(), VehicleScene::kStartPosition);
  scene.FingerDown();
  scene.Step();
  scene.FingerUp();
  scene.StepSeconds(2.0f);
  EXPECT_NEAR(scene.vehicle->speed, left + (85.0f - left) * 0.5f, 0.5f);
}

TEST(turnPlayerScriptSteering, WithEffectsMutedTheFirstTouchIsSilent) {
  VehicleScene scene;
  // Stored before Wake(), so the setting is there when the first frame runs.
  scene.world.prefs().SetInt("sfxMuted", 1);
  scene.Wake();
  ASSERT_TRUE(scene.manager->sfxMuted);
  EXPECT_FLOAT_EQ(scene.vehicleAudio->volume(), 0.0f);
  scene.FingerDown();
  scene.Step();
  EXPECT_TRUE(scene.vehicle->started);
  EXPECT_EQ(scene.vehicleAudio->playCount(), 0);
  EXPECT_FALSE(scene.leanSound->isPlaying());
}

// At 88 for 50 frames of 0.02 s the vehicle drives 88 units in one second, which scores 88 / 11 =
// 8 in an endless run and nothing in a career run.
TEST(turnPlayerScriptSteering, OnlyAnEndlessRunScoresTheDistanceDriven) {
  for (bool endless : {false, true}) {
    VehicleScene scene;
    scene.Wake();
    scene.manager->isInfinite = endless;
    scene.Launch(88.0f);
    const float z = scene.player->transform()->position().z;
    // Cleared after the launch, whose own frames may already have scored, so only the measured
    // stretch counts.
    scene.manager->score = 0.0f;
    scene.Step(kFrame, 50);
    const float driven = scene.player->transform()->position().z - z;
    EXPECT_NEAR(driven, 88.0f, 1e-2f);
    EXPECT_NEAR(scene.manager->score, endless ? driven / 11.0f : 0.0f, 1e-3f) << (endless ? "endless" : "career");
  }
}

TEST(turnPlayerScriptSteering, AResumedRunRestartsAtTheLastTileStartAndCountsThatTileAgain) {
  VehicleScene scene;
  scene.Wake();
  const Quaternion tileHeading = Quaternion::Euler(0.0f, 30.0f, 0.0f);
  scene.AddVolume("TileStart", {0.0f, 0.0f, 12.0f}, tileHeading);
  scene.Launch(85.0f);
  // Half a second at 85 covers about 42 units, well past the volume at z = 12, so the restart pose
  // cannot be mistaken for where the vehicle stopped.
  scene.StepSeconds(0.5f);
  ASSERT_EQ(scene.manager->tilesPassed, 1);

  struct Case {
    const char* rule;
    bool resumed;
    Vector3 position;
    float yaw;
    int tilesPassed;
  } cases[] = {
      {"a resumed run restarts on the tile start, which counts again", true, {0.0f, 0.0f, 12.0f}, 30.0f, 2},
      {"a fresh run starts at the start pose", false, VehicleScene::kStartPosition, 0.0f, 2},
  };
  // The cases share one scene and its count: the resumed run lands inside the volume and raises it
  // from 1 to 2, then the fresh run starts 12 units short of it and leaves it at 2.
  for (const Case& c : cases) {
    scene.manager->resumedRun = c.resumed;
    scene.RestartRun();
    EXPECT_EQ(scene.player->transform()->position(), c.position) << c.rule;
    EXPECT_NEAR(Yaw(scene.player->transform()), c.yaw, 1e-3f) << c.rule;
    EXPECT_EQ(scene.pivot->position(), c.position) << c.rule;
    EXPECT_NEAR(Yaw(scene.pivot), c.yaw, 1e-3f) << c.rule;
    // One more physics step, so an overlap at the restart pose has been counted before the total
    // is read.
    scene.Step();
    EXPECT_EQ(scene.manager->tilesPassed, c.tilesPassed) << c.rule;
  }
}

}  // namespace
}  // namespace enginetest
