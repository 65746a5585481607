/*
 * Eases a camera's yaw and height toward a target while keeping a set horizontal distance, and
 * checks the results against values worked out from damping times step. In the physics mode both
 * ease by the fixed step; with followInFixedStep off, the height eases by the manager's clamped
 * step toward an absolute height. FollowStage supplies the world, manager, target and camera with
 * known dampings, and each test places the objects and changes the fields before it steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/CasualGameManager.h"
#include "platform/math/Mathf.h"
#include "support/VehicleScene.h"
#include "vehicle/SmoothFollow.h"

namespace enginetest {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::SmoothFollow;
using engine::Vector3;

// Adds nothing to its base, so a test decides the hover state by writing gameStarted itself.
class TestHoverBody : public engine::HoverStartSource {
  ENGINE_COMPONENT(TestHoverBody, engine::HoverStartSource)
};

// A camera following a target, with a manager for the clamped step of the frame mode.
struct FollowStage {
  FollowStage() {
    world.CreateObject("GameManager", nullptr, 100)->AddComponent<engine::CasualGameManager>();
    target = world.CreateObject("Target")->transform();
    camera = world.CreateObject("Camera")->transform();
    follow = camera->gameObject()->AddComponent<SmoothFollow>();
    follow->target = target;
    follow->distance = 10.0f;
    follow->rotationDamping = 2.0f;
    follow->heightDamping = 3.0f;
  }
  float Yaw() const { return Mathf::DeltaAngle(0.0f, camera->eulerAngles().y); }
  // Drops the height difference, so easing up or down cannot disturb the distance check.
  float Horizontal() const {
    Vector3 d = target->position() - camera->position();
    d.y = 0.0f;
    return d.magnitude();
  }

  engine::World world;
  engine::Transform* target = nullptr;
  engine::Transform* camera = nullptr;
  SmoothFollow* follow = nullptr;
};

TEST(SmoothFollow, InThePhysicsStepItEasesYawAndHeightAndKeepsTheDistance) {
  FollowStage stage;
  stage.target->SetPositionAndRotation({0.0f, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  stage.camera->SetPosition({0.0f, 1.0f, -10.0f});
  stage.world.Step(kFrame);
  // t = damping x fixed step: 0.04 of the yaw, 0.06 of the height.
  EXPECT_NEAR(stage.Yaw(), 90.0f * 0.04f, 1e-3f);
  // The goal is 5 above the target's y of 1, so the first step goes from 1 to 1.3.
  EXPECT_NEAR(stage.camera->position().y, 1.0f + 5.0f * 0.06f, 1e-4f);
  EXPECT_NEAR(stage.Horizontal(), 10.0f, 1e-4f);
  Vector3 toTarget = stage.target->position() - stage.camera->position();
  EXPECT_NEAR(Vector3::Angle(stage.camera->forward(), toTarget), 0.0f, 0.05f) << "looks at the target";

  stage.follow->distance = 4.0f;
  stage.world.Step(kFrame);
  EXPECT_NEAR(stage.Horizontal(), 4.0f, 1e-4f) << "a new distance applies at once";
  stage.world.Step(0.0f);
  // The yaw is the result of two physics steps: 3.6, then 3.6 + 86.4 x 0.04 = 7.056. The frame of
  // zero length adds nothing to it.
  EXPECT_NEAR(stage.Yaw(), Mathf::LerpAngle(90.0f * 0.04f, 90.0f, 0.04f), 1e-3f) << "no physics step, no move";
}

TEST(SmoothFollow, TheYawFollowsATargetTurningPast180TheShorterWay) {
  FollowStage stage;
  stage.target->SetRotation(Quaternion::Euler(0.0f, 190.0f, 0.0f));
  stage.camera->SetRotation(Quaternion::Euler(0.0f, 170.0f, 0.0f));
  stage.follow->rotationDamping = 25.0f;  // half the way per step
  stage.world.Step(kFrame);
  // Halfway from 170 to 190 is 180. If 190 is read as -170, a plain blend would give 0 and swing
  // the camera the long way round. DeltaAngle accepts the result as either 180 or -180.
  EXPECT_NEAR(Mathf::DeltaAngle(180.0f, stage.camera->eulerAngles().y), 0.0f, 1e-2f);
}

TEST(SmoothFollow, VariableHeightWaitsForALinkedHoverBodyAndWithoutOneUsesHeight) {
  struct Case {
    const char* rule;
    bool link;
    bool started;
    float offset;
  } cases[] = {
      {"no hover body linked: height", false, false, 5.0f},
      {"hover body not started: initial height", true, false, 2.0f},
      {"hover body started: height", true, true, 5.0f},
  };
  for (const Case& c : cases) {
    FollowStage stage;
    stage.follow->variableHeight = true;
    stage.follow->initialHeight = 2.0f;
    // 50 x 0.02 = 1, the whole way in one step. With the target at y = 0 the camera's height then
    // equals the chosen offset.
    stage.follow->heightDamping = 50.0f;  // snaps
    if (c.link) {
      auto* hover = stage.world.CreateObject("Hover")->AddComponent<TestHoverBody>();
      hover->gameStarted = c.started;
      stage.follow->playerScript = hover;
    }
    stage.world.Step(kFrame);
    EXPECT_FLOAT_EQ(stage.follow->heightOffset, c.offset) << c.rule;
    EXPECT_NEAR(stage.camera->position().y, c.offset, 1e-4f) << c.rule;
  }
}

TEST(SmoothFollow, InFrameModeTheHeightEasesToTheFixedHeightByTheClampedStep) {
  FollowStage stage;
  stage.follow->followInFixedStep = false;
  stage.follow->fixedHeight = 12.0f;
  stage.target->SetPositionAndRotation({0.0f, 30.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  stage.camera->SetPosition({0.0f, 2.0f, -10.0f});
  stage.world.Step(0.1f);
  // The clamped step is 0.038 although the frame lasts 0.1: 2 + 10 x 0.114 = 3.14. The goal is 12
  // itself, not 12 above the target at 30.
  EXPECT_NEAR(stage.camera->position().y, 2.0f + 10.0f * 3.0f * 0.038f, 1e-3f) << "capped step, absolute height";
  EXPECT_NEAR(stage.Yaw(), 90.0f * 2.0f * 0.02f, 1e-3f) << "the yaw still eases by the fixed step";

  stage.follow->heightDamping = 0.0f;
  const float y = stage.camera->position().y;
  stage.world.Step(0.1f);
  EXPECT_FLOAT_EQ(stage.camera->position().y, y) << "no height damping: the height stays";
}

TEST(SmoothFollow, WithoutATargetTheCameraStaysInBothModes) {
  for (bool fixedStep : {true, false}) {
    FollowStage stage;
    stage.follow->followInFixedStep = fixedStep;
    stage.world.Destroy(stage.target->gameObject());
    // One frame passes with the target destroyed before the camera is placed, so whatever that
    // frame does cannot count. The two steps after it must leave the position exactly as set.
    stage.world.Step(kFrame);
    stage.camera->SetPosition({1.0f, 2.0f, 3.0f});
    stage.world.Step(kFrame);
    stage.world.Step(kFrame);
    EXPECT_EQ(stage.camera->position(), Vector3(1.0f, 2.0f, 3.0f));
  }
}

}  // namespace
}  // namespace enginetest
