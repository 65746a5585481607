/*
 * Checks what the vehicle does when it enters trigger volumes of different tags, from walls and
 * obstacles to tile marks and the finish line. The usual test builds a VehicleScene, calls Wake
 * and then Launch at 85, puts a tagged box at the vehicle and calls Step, so that the physics step
 * delivers the entry. The results are read from the vehicle script, the manager, the follow
 * camera, the sounds and the effect objects. Slower effects such as the recovery, the camera moves
 * and the delayed report are followed with StepSeconds, and the waits in a test add up from the
 * entry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "support/VehicleScene.h"

namespace enginetest {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::RagdollBlendState;
using engine::Vector3;

// The signed turn from world +z, so a yaw of 340 reads as -20. A half turn may come out as 180 or
// -180, which is why the bounce test compares its absolute value.
float Yaw(const engine::Transform* t) { return Mathf::DeltaAngle(0.0f, t->eulerAngles().y); }
// Reads the object's own switch only: a part under a switched-off parent still counts as shown.
bool Shown(const engine::GameObject* object) { return object->activeSelf(); }
// Finds a part by its place among the model's children: 0 is the vehicle mesh, 2 the drive effect
// and 3 the damage effect. A changed order of children makes the checks look at the wrong object.
engine::GameObject* Part(VehicleScene& scene, int index) {
  return scene.model()->transform()->GetChild(index)->gameObject();
}

// Turned against the launched vehicle, which drives along +z. With a wall placed this way a bounce
// leaves the vehicle at a yaw of 180.
const Quaternion kFacingBack = Quaternion::Euler(0.0f, 180.0f, 0.0f);

TEST(turnPlayerScriptTriggers, AWallSpendsAChargeAndBouncesOrCrashesWhenNoneIsLeft) {
  struct Case {
    const char* rule;
    float charges;
    bool invincible;
    int walls;  // entered in the same physics step
    bool crash;
    float shieldsAfter;
  } cases[] = {
      {"two charges: one is spent, the vehicle bounces", 2.0f, false, 1, false, 1.0f},
      {"the last charge is spent on a bounce", 1.0f, false, 1, false, 0.0f},
      {"no charge: the wall crashes the vehicle", 0.0f, false, 1, true, 0.0f},
      {"invincible: a bounce without a charge, the count falls below 0", 0.0f, true, 1, false, -1.0f},
      {"two walls at once with one charge: the guard ignores the second", 1.0f, false, 2, false, 0.0f},
      {"two walls at once with two charges: one is spent", 2.0f, false, 2, false, 1.0f},
  };
  for (const Case& c : cases) {
    VehicleScene scene;
    scene.Wake();
    scene.vehicle->invincible = c.invincible;
    scene.Launch(85.0f);
    scene.manager->shields = c.charges;
    // The walls are placed before the one Step, so two of them enter together and the second
    // arrives while the guard from the first is still up.
    for (int i = 0; i < c.walls; ++i) scene.AddVolumeAtVehicle("Wall", kFacingBack);
    scene.Step();
    EXPECT_EQ(scene.vehicle->runOver, c.crash) << c.rule;
    EXPECT_FLOAT_EQ(scene.manager->shields, c.shieldsAfter) << c.rule;
    // 0.2 of 85 is 17, and the recovery has not raised it yet in the frame of the bounce.
    EXPECT_FLOAT_EQ(scene.vehicle->speed, c.crash ? 0.0f : 17.0f) << c.rule << ": a bounce leaves 0.2 of cruise";
    EXPECT_EQ(Shown(Part(scene, 3)), !c.crash) << c.rule << ": the damage effect";
    EXPECT_FALSE(scene.vehicle->wallHitGuard) << c.rule << ": the guard ends with its frame";
  }
}

TEST(turnPlayerScriptTriggers, TheWallGuardEndsWithTheFrameOfTheBounce) {
  VehicleScene scene;
  scene.Wake();
  scene.Launch(85.0f);
  // One charge, used up by the first wall. The second can then only crash the vehicle, unless a
  // guard left from the frame before swallows it.
  scene.manager->shields = 1.0f;
  scene.AddVolumeAtVehicle("Wall", kFacingBack);
  scene.Step();
  ASSERT_FALSE(scene.vehicle->runOver);
  scene.AddVolumeAtVehicle("Wall");
  scene.Step();
  EXPECT_TRUE(scene.vehicle->runOver) << "a wall in the next frame meets no guard and no charge";
}

TEST(turnPlayerScriptTriggers, ABounceBacksOffTurnsToTheWallAndRecoversToCruise) {
  VehicleScene scene;
  scene.Wake();
  scene.Launch(85.0f);
  scene.manager->shields = 3.0f;
  scene.boostEffect->SetActive(true);
  // Read before the step, because the bounce itself moves the vehicle.
  const Vector3 at = scene.player->transform()->position();
  engine::BoxCollider* wall = scene.AddVolume("Wall", at, kFacingBack);
  scene.Step();

  // Backed off by 1.2 frames of travel at the old speed, then driven 0.2 of cruise the new way.
  const float expectedZ = at.z - 1.2f * 85.0f * kFrame - 17.0f * kFrame;
  // With the 0.02 s frame that the 2.04 below implies, the back-off is 1.2 * 85 * 0.02 = 2.04 and
  // the drive 17 * 0.02 = 0.34, together 2.38 towards -z.
  EXPECT_NEAR(scene.player->transform()->position().z, expectedZ, 1e-3f);
  EXPECT_NEAR(std::fabs(Yaw(scene.player->transform())), 180.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(Yaw(scene.pivot)), 180.0f, 1e-3f);
  EXPECT_FALSE(Shown(scene.boostEffect));
  EXPECT_TRUE(Shown(Part(scene, 3)));
  EXPECT_TRUE(Shown(scene.wallHitEffect));
  // The effect sits on the wall's bounds at the point nearest to the vehicle after the back-off of
  // 2.04, but before the 0.34 driven afterwards.
  EXPECT_EQ(scene.wallHitEffect->transform()->position(), wall->ClosestPointOnBounds(at - Vector3(0, 0, 2.04f)));
  const auto& clips = scene.shieldHitClips;
  // Any clip of the list will do, so the test does not depend on which one was picked.
  EXPECT_NE(std::find(clips.begin(), clips.end(), scene.vehicleAudio->clip), clips.end());
  EXPECT_TRUE(scene.vehicleAudio->isPlaying());

  scene.StepSeconds(2.5f);
  // The recovery runs over 5 s, so halfway the speed stands at 17 + 68 * 0.5 = 51. The camera
  // distance goes with the speed: 8 + 51 / 85 * 3 = 9.8 here, and 11 at cruise.
  EXPECT_NEAR(scene.vehicle->speed, 17.0f + (85.0f - 17.0f) * 0.5f, 0.5f);
  EXPECT_NEAR(scene.follow->distance, 8.0f + scene.vehicle->speed / 85.0f * 3.0f, 0.1f);
  scene.StepSeconds(2.6f);
  // The two waits make 5.1 s, just past the end of the recovery, and the speed must land on cruise
  // exactly.
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 85.0f);
}

TEST(turnPlayerScriptTriggers, ABounceWithoutShieldHitClipsPlaysNothingAndSaysSoOnce) {
  engine::LogCapture log;
  VehicleScene scene;
  scene.Wake();
  scene.manager->shieldHitClips.clear();
  // Both walls must give a bounce, and no charge is set for them.
  scene.vehicle->invincible = true;
  scene.Launch(85.0f);
  for (int i = 0; i < 2; ++i) {
    scene.AddVolumeAtVehicle("Wall");
    scene.Step();
  }
  // Still 17 after the second bounce: the 0.2 is taken of cruise, not of the current speed, which
  // would give 3.4.
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 17.0f);
  EXPECT_EQ(scene.vehicleAudio->playCount(), 1) << "only the start clip";
  EXPECT_EQ(log.Count("no shield hit clips"), 1u);
}

TEST(turnPlayerScriptTriggers, ACrashDropsTheRiderStopsTheVehicleAndTurnsTheCameraToTheRider) {
  VehicleScene scene;
  scene.Wake();
  scene.manager->shields = 2.0f;
  scene.Launch(85.0f);
  scene.Step();
  const RiderRig rig = scene.rider();
  // Both lengths are read before the crash, which moves the camera target onto the rider. The
  // distance must shrink by as much as the target moves.
  const float d0 = scene.follow->distance;
  const float targetToRider = Vector3::Distance(scene.cameraTarget->position(), rig.rider->transform()->position());
  scene.AddVolumeAtVehicle("Obstacle");
  scene.Step();

  EXPECT_EQ(scene.vehicleAudio->clip, scene.crashClip);
  EXPECT_TRUE(scene.vehicleAudio->isPlaying());
  EXPECT_FALSE(scene.engineSound->isPlaying());
  EXPECT_FALSE(scene.leanSound->isPlaying());
  EXPECT_TRUE(scene.vehicle->runOver);
  EXPECT_TRUE(scene.vehicle->crashHandled);
  // Two charges do not help against an obstacle: the crash takes them both.
  EXPECT_FLOAT_EQ(scene.manager->shields, 0.0f);
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 0.0f);
  EXPECT_FALSE(Shown(Part(scene, 0))) << "the vehicle mesh";
  EXPECT_EQ(rig.helper->ragdollState, RagdollBlendState::ragdolled);
  EXPECT_FALSE(rig.hipsBody->isKinematic());
  EXPECT_EQ(rig.hipsBody->velocity(), Vector3(0.0f, 0.0f, 85.0f)) << "along world +z with the speed before the crash";
  EXPECT_FALSE(Shown(Part(scene, 2))) << "drive effect";
  EXPECT_FALSE(Shown(Part(scene, 3))) << "damage effect";
  EXPECT_TRUE(Shown(scene.crashEffect));
  EXPECT_NEAR(scene.follow->distance, d0 - targetToRider, 1e-4f) << "no jump as the target moves onto the rider";
  EXPECT_EQ(scene.cameraTarget->position(), rig.hips->position() + Vector3(0.0f, 3.0f, 0.0f));

  const float start = scene.follow->distance;
  // The camera move lasts 0.6 s, and the tolerance below is two frames' share of it. From a start
  // 3 away from the goal, with 0.02 s frames, that is 3 * 2 * 0.02 / 0.6 = 0.2.
  scene.StepSeconds(0.6f);
  // It stops a step or so short of 8.
  EXPECT_NEAR(scene.follow->distance, 8.0f, std::fabs(8.0f - start) * 2.0f * kFrame / 0.6f + 1e-3f);
  // One more frame lets the camera move end, so that the value read next is its final one.
  scene.Step();
  const float settled = scene.follow->distance;
  scene.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(scene.follow->distance, settled) << "the speed routine no longer moves the camera";
  const Vector3 targetBefore = scene.cameraTarget->position();
  scene.Step();
  // Taken after the step, because the target eases towards where the hips are now. With a 0.02 s
  // frame it closes 0.08 of the gap each time.
  const Vector3 aboveHips = rig.hips->position() + Vector3(0.0f, 3.0f, 0.0f);
  EXPECT_NEAR(Vector3::Distance(scene.cameraTarget->position(), Vector3::Lerp(targetBefore, aboveHips, kFrame * 4.0f)),
              0.0f, 1e-4f)
      << "the target keeps easing towards the fallen hips";

  // One second after the crash the rider gets up.
  scene.StepSeconds(0.18f);
  // With 0.02 s frames the waits since the crash step add up to 0.6 + 0.02 + 0.2 + 0.02 + 0.18 =
  // 1.02 s.
  EXPECT_EQ(rig.helper->ragdollState, RagdollBlendState::blendToAnim);
  EXPECT_TRUE(rig.hipsBody->isKinematic());
}

TEST(turnPlayerScriptTriggers, TheManagerIsToldOnceAfterOneAndAHalfSecondsOrTwoAndAHalfInEndless) {
  struct Case {
    const char* rule;
    bool endless;
    float delay;
  } cases[] = {
      {"career", false, 1.5f},
      {"endless", true, 2.5f},
  };
  for (const Case& c : cases) {
    VehicleScene scene;
    scene.Wake();
    // Set before the crash, because the delay is chosen there: the career case still reports after
    // 1.5 s although isInfinite turns true right after its crash.
    scene.manager->isInfinite = c.endless;
    scene.Launch(85.0f);
    scene.AddVolumeAtVehicle("Obstacle");
    scene.Step();
    // The manager's endless crash clears tilesPassed; switched to endless after the crash,
    // a career run's report marks its moment the same way.
    scene.manager->isInfinite = true;
    scene.manager->tilesPassed = 5;
    // The two waits bracket the report: 1.44 s is too early for career and 1.54 s is past it, and
    // for endless the same holds for 2.44 s and 2.54 s.
    scene.StepSeconds(c.delay - 0.06f);
    EXPECT_EQ(scene.manager->tilesPassed, 5) << c.rule << ": not yet";
    scene.StepSeconds(0.1f);
    EXPECT_EQ(scene.manager->tilesPassed, 0) << c.rule << ": reported";
  }
}

TEST(turnPlayerScriptTriggers, ASecondCrashRepeatsTheCrashStepsButNotTheSoundTheStopOrTheReport) {
  VehicleScene scene;
  scene.Wake();
  scene.manager->isInfinite = true;
  // The fraction is dropped, so this is recorded as 123, which beats the 100 set below.
  scene.manager->score = 123.9f;
  scene.manager->infiniteHighScore = 100;
  scene.Launch(85.0f);
  scene.AddVolumeAtVehicle("Obstacle");
  scene.Step();
  EXPECT_EQ(scene.manager->infiniteHighScore, 123) << "the endless crash message";
  const int plays = scene.vehicleAudio->playCount();
  const RiderRig rig = scene.rider();

  scene.StepSeconds(0.5f);
  // Cleared so that a repeated crash message shows as 123 coming back. The 5 tiles likewise stay
  // until the report sets them to 0.
  scene.manager->infiniteHighScore = 0;
  scene.manager->tilesPassed = 5;
  const float distanceBefore = scene.follow->distance;
  scene.AddVolumeAtVehicle("EdgeCollider");
  scene.Step();
  EXPECT_EQ(scene.vehicleAudio->playCount(), plays) << "the crash clip is not restarted";
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 0.0f);
  EXPECT_EQ(scene.manager->infiniteHighScore, 123) << "repeated";
  EXPECT_EQ(rig.helper->ragdollState, RagdollBlendState::ragdolled);
  EXPECT_NE(scene.follow->distance, distanceBefore) << "a new camera move starts";

  scene.StepSeconds(2.1f);  // 2.6 s after the first crash
  EXPECT_EQ(scene.manager->tilesPassed, 0);
  // A fresh mark. A second report would come 2.5 s after the second crash, and the next wait ends
  // about 3.6 s after it.
  scene.manager->tilesPassed = 7;
  scene.StepSeconds(1.5f);  // past 2.5 s after the second crash
  EXPECT_EQ(scene.manager->tilesPassed, 7) << "told once";
}

TEST(turnPlayerScriptTriggers, InvincibleObstaclesAndEdgesDoNothing) {
  VehicleScene scene;
  scene.Wake();
  scene.vehicle->invincible = true;
  scene.Launch(85.0f);
  // Either of these two tags crashes a vehicle that is not invincible. Here they enter in the same
  // step and change neither speed nor mesh.
  scene.AddVolumeAtVehicle("Obstacle");
  scene.AddVolumeAtVehicle("EdgeCollider");
  scene.Step();
  EXPECT_FALSE(scene.vehicle->runOver);
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 85.0f);
  EXPECT_TRUE(Shown(Part(scene, 0)));
}

TEST(turnPlayerScriptTriggers, AVolumeEnteredInTheEnablingFrameFindsThePartsAtOnce) {
  VehicleScene scene;
  // Placed before Wake, with no Step after it, so the entry arrives during Wake itself. The crash
  // must already find the mesh and the rider then.
  scene.AddVolume("Obstacle", VehicleScene::kStartPosition);
  scene.Wake();
  EXPECT_TRUE(scene.vehicle->runOver);
  EXPECT_FALSE(Shown(Part(scene, 0)));
  EXPECT_EQ(scene.rider().helper->ragdollState, RagdollBlendState::ragdolled);
}

TEST(turnPlayerScriptTriggers, ABoostFallsBackToCruiseAndLeavesItsEffectShown) {
  VehicleScene scene;
  scene.Wake();
  scene.Launch(85.0f);
  scene.AddVolumeAtVehicle("Accelerate");
  scene.Step();
  // 119 is 1.4 times cruise, and the camera distance follows the same rule as after a bounce: 8 +
  // 119 / 85 * 3 = 12.2.
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 119.0f);
  EXPECT_NEAR(scene.follow->distance, 12.2f, 1e-4f);
  EXPECT_TRUE(Shown(scene.boostEffect));
  scene.StepSeconds(5.1f);
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 85.0f);
  EXPECT_TRUE(Shown(scene.boostEffect));
}

TEST(turnPlayerScriptTriggers, BrakeOnlyLogsAndUnknownTagsDoNothing) {
  engine::LogCapture log;
  VehicleScene scene;
  scene.Wake();
  scene.Launch(85.0f);
  scene.AddVolumeAtVehicle("Brake");
  scene.AddVolumeAtVehicle("Untagged");
  // Tags match with their exact case, so this one does not count as an obstacle.
  scene.AddVolumeAtVehicle("obstacle");
  scene.Step();
  EXPECT_EQ(log.Count("Speed Down!"), 1u);
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 85.0f);
  EXPECT_FALSE(scene.vehicle->runOver);
}

TEST(turnPlayerScriptTriggers, TileEndsRaiseTheCruiseSpeedByATenthUntilItPasses102) {
  VehicleScene scene;
  scene.Wake();
  engine::BoxCollider* end = scene.AddVolume("TileEnd", {50.0f, 0.0f, 50.0f});
  // The handler is called directly, and the volume lies far from the vehicle so that physics adds
  // no entry of its own. At 0.1 a call, 85 reaches 102 after about 170 calls. The calls after the
  // limit must add nothing, as 200 raises would give 105.
  for (int i = 0; i < 200; ++i) scene.vehicle->OnTriggerEnter(*end);
  EXPECT_GT(scene.vehicle->cruiseSpeed, 102.0f);
  EXPECT_LE(scene.vehicle->cruiseSpeed, 102.1f + 1e-3f);
  // The vehicle was not launched and starts from speed 0, so its speed is the whole rise, about
  // 17.
  EXPECT_NEAR(scene.vehicle->speed, scene.vehicle->cruiseSpeed - 85.0f, 1e-3f) << "the speed rose by as much";
}

TEST(turnPlayerScriptTriggers, EachTileStartCountsOnceAndBecomesTheHeadingReference) {
  VehicleScene scene;
  scene.Wake();
  engine::BoxCollider* first = scene.AddVolumeAtVehicle("TileStart");
  scene.Step();
  EXPECT_EQ(scene.manager->tilesPassed, 1);
  EXPECT_EQ(scene.vehicle->currentTile.get(), first->transform());
  EXPECT_EQ(scene.vehicle->lastTileStart.get(), first->transform());

  // Moved away for one step and then back, so that the volume is really entered a second time. One
  // that stays in place gives no new entry.
  first->transform()->SetPosition({0.0f, 0.0f, 40.0f});
  scene.Step();
  first->transform()->SetPosition(VehicleScene::kStartPosition);
  scene.Step();
  EXPECT_EQ(scene.manager->tilesPassed, 1) << "the same volume again counts nothing";

  engine::BoxCollider* second = scene.AddVolumeAtVehicle("TileStart", Quaternion::Euler(0.0f, 15.0f, 0.0f));
  scene.Step();
  EXPECT_EQ(scene.manager->tilesPassed, 2);
  EXPECT_EQ(scene.vehicle->currentTile.get(), second->transform());
}

TEST(turnPlayerScriptTriggers, TheFinishStopsTheVehicleSpinsItsModelAndIgnoresEverythingAfter) {
  VehicleScene scene;
  scene.Wake();
  scene.Launch(85.0f);
  scene.boostEffect->SetActive(true);
  const int level = scene.manager->gameLevel;
  const Vector3 at = scene.player->transform()->position();
  // Three to the right and three ahead gives the 45 degrees checked below. The box reaches 4 to
  // each side of its centre, so the vehicle is already inside it.
  scene.AddVolume("Finish Line", at + Vector3(3.0f, 0.0f, 3.0f), Quaternion::identity(), {8.0f, 4.0f, 8.0f});
  scene.Step();

  EXPECT_TRUE(scene.vehicle->finished);
  EXPECT_TRUE(scene.vehicle->runOver);
  EXPECT_EQ(scene.pivot->position(), at);
  EXPECT_NEAR(Yaw(scene.pivot), 45.0f, 1e-3f) << "looks at the line";
  EXPECT_EQ(scene.vehicleAudio->clip, scene.levelCompleteClip);
  EXPECT_TRUE(scene.vehicleAudio->isPlaying());
  EXPECT_FALSE(scene.engineSound->isPlaying());
  EXPECT_FALSE(Shown(scene.boostEffect));
  EXPECT_FALSE(Shown(Part(scene, 2)));
  EXPECT_EQ(scene.manager->gameLevel, level + 1) << "the level is completed";

  scene.StepSeconds(0.2f);
  // The stop takes about 0.4 s, so half of the 85 is left after 0.2 s.
  EXPECT_NEAR(scene.vehicle->speed, 85.0f * 0.5f, 3.0f);
  const Quaternion holderBefore = scene.holderObject->transform()->localRotation();
  EXPECT_EQ(holderBefore, Quaternion::identity()) << "no spin before 0.3 s";
  scene.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(scene.vehicle->speed, 0.0f);
  // Now 0.5 s after the line: the spin began at 0.3 s and has turned the model by some 6 degrees.
  const float yaw0 = scene.holderObject->transform()->localEulerAngles().y;
  EXPECT_GT(yaw0, 0.0f);
  scene.StepSeconds(1.0f);
  EXPECT_NEAR(scene.holderObject->transform()->localEulerAngles().y - yaw0, 30.0f, 0.1f) << "30 degrees a second";
  EXPECT_NEAR(scene.follow->distance, 14.0f, 0.5f);
  EXPECT_NEAR(Yaw(scene.player->transform()), 45.0f, 0.5f) << "the heading follows the pivot";

  const float pivotYaw = Yaw(scene.pivot);
  scene.FingerDown();
  scene.Step();
  scene.Swipe(300.0f);
  scene.AddVolumeAtVehicle("Obstacle");
  scene.AddVolumeAtVehicle("Wall");
  scene.Step();
  EXPECT_FLOAT_EQ(Yaw(scene.pivot), pivotYaw);
  // runOver is already true from the finish and cannot show a crash, so the mesh and the rider are
  // checked instead.
  EXPECT_TRUE(Shown(Part(scene, 0))) << "no crash behind the line";
  EXPECT_EQ(scene.rider().helper->ragdollState, RagdollBlendState::animated);
}

TEST(turnPlayerScriptTriggers, AFinishLineAtThePivotLeavesItsHeading) {
  // A line at the vehicle, or a hair from it, gives no direction to look along.
  for (float offset : {0.0f, 2e-6f}) {
    VehicleScene scene;
    scene.Wake();
    // A heading that the line's offset could not produce: looking along +z would give 0, so a
    // replaced heading shows.
    scene.pivot->SetRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
    scene.AddVolume("Finish Line", scene.player->transform()->position() + Vector3(0.0f, 0.0f, offset));
    scene.Step();
    EXPECT_TRUE(scene.vehicle->finished) << offset;
    EXPECT_NEAR(Yaw(scene.pivot), 40.0f, 1e-4f) << offset;
  }
}

}  // namespace
}  // namespace enginetest
