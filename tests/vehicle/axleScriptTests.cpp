/*
 * Turns a vehicle's axles at eight degrees a second per unit of speed, using the vehicle's speed
 * during a run and an idle speed of 45 otherwise. The tests set the run state before waking the
 * scene, then measure the front axle's turn over a number of frames. They also cover the NPC
 * message and a run in which no vehicle is found.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "support/VehicleScene.h"
#include "vehicle/axleScript.h"

namespace enginetest {
namespace {

using engine::axleScript;
using engine::Quaternion;

axleScript* FrontAxle(engine::GameObject* model) {
  return model->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<axleScript>();
}

// Degrees the axle turned about its own x axis over the frames.
float Spin(VehicleScene& scene, axleScript* axle, float dt, int frames) {
  const Quaternion before = axle->transform()->localRotation();
  scene.Step(dt, frames);
  // The angle between two rotations has no sign and never exceeds 180, so a case must turn less
  // than that; the largest here is 72.
  return Quaternion::Angle(before, axle->transform()->localRotation());
}

TEST(axleScript, SpinsEightDegreesASecondPerUnitOfSpeedByTheEnginesFrameTime) {
  struct Case {
    const char* rule;
    bool levelRunning;
    float vehicleSpeed;
    float dt;
    int frames;
    float degrees;
  } cases[] = {
      {"in a run it follows the vehicle: speed 10 is 80 degrees a second", true, 10.0f, kFrame, 25, 40.0f},
      {"a vehicle at rest: the axle stands still", true, 0.0f, kFrame, 25, 0.0f},
      {"the raw frame time, not the clamped step", true, 10.0f, 0.1f, 1, 8.0f},
      {"outside a run: idle speed 45", false, 10.0f, kFrame, 10, 72.0f},
  };
  for (const Case& c : cases) {
    VehicleScene scene;
    scene.manager->levelRunning = c.levelRunning;
    scene.Wake();
    // A change of zero duration, so the speed holds from the first measured frame.
    scene.vehicle->CallSpeedChange(c.vehicleSpeed, c.vehicleSpeed, 0.0f);
    axleScript* axle = FrontAxle(scene.model());
    EXPECT_EQ(axle->followPlayer, c.levelRunning) << c.rule;
    EXPECT_NEAR(Spin(scene, axle, c.dt, c.frames), c.degrees, 1e-2f) << c.rule;
  }
}

TEST(axleScript, TheNpcMessageSetsFiftyExceptBeforeTheFirstFrame) {
  for (bool beforeFirstFrame : {true, false}) {
    engine::LogCapture log;
    VehicleScene scene;
    scene.manager->levelRunning = true;
    // Ends the load without a frame, so the message can arrive ahead of the first one.
    scene.world.EndLoad();
    if (!beforeFirstFrame) scene.Step();
    scene.model()->BroadcastMessage("NPC");
    scene.Step();
    axleScript* axle = FrontAxle(scene.model());
    EXPECT_FALSE(axle->followPlayer);
    // Sent too early, the message still stops the following, but the speed ends at the idle 45.
    EXPECT_FLOAT_EQ(axle->speed, beforeFirstFrame ? 45.0f : 50.0f);
    EXPECT_EQ(log.Count("NPC Received"), 2u) << "once per axle";
  }
}

TEST(axleScript, InARunWithoutAVehicleItKeepsItsIdleSpeedAndSaysSoOnce) {
  engine::LogCapture log;
  VehicleScene scene;
  scene.manager->levelRunning = true;
  scene.Wake();
  engine::GameObject* traffic = scene.world.Instantiate(*scene.models[1]);
  // Renamed before the copied model's first frame, so its axles find no vehicle under the old
  // name.
  scene.player->SetName("Rider One");
  scene.Step();
  axleScript* axle = FrontAxle(traffic);
  EXPECT_TRUE(axle->followPlayer);
  EXPECT_NEAR(Spin(scene, axle, kFrame, 10), 45.0f * 8.0f * kFrame * 10.0f, 1e-2f);
  EXPECT_EQ(log.Count("axleScript: no turnPlayerScript"), 2u) << "one line per axle";
}

}  // namespace
}  // namespace enginetest
