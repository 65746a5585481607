/*
 * Checks the hover flight: a thruster button held through a physics step pushes the body up, sets
 * gameStarted and makes the child model wobble. The tests press and release through the gui, run
 * frames, then read the body's velocity, the script's fields and the model's rotation. What counts
 * is whether the button is down when a step runs, not how often it was pressed. The follow camera
 * depends on the same script to learn that the flight has begun.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "support/HoverStage.h"
#include "vehicle/SmoothFollow.h"

namespace enginetest {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFrame = HoverStage::kFrame;
// Velocity one push of 300 over one step gives a body of mass 2.
constexpr float kPush = 300.0f / HoverStage::kMass * kFrame;

float Signed(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }

// One push is 300 / 2 x 0.02 = 3, so ten steps give 30 and ten half-length frames, with five
// steps, give 15. The expected speed has no gravity or drag term, so the stage's body must feel
// neither.
TEST(PlayerScript, HoldingTheButtonPushesOnceEveryPhysicsStepUntilTheRelease) {
  struct Case {
    const char* rule;
    float frameTime;
    int frames;
    int steps;
  } const cases[] = {
      {"one step a frame", kFrame, 10, 10},
      {"two steps a frame: two pushes", 2.0f * kFrame, 5, 10},
      {"a step every other frame: one push per step, not per frame", 0.5f * kFrame, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    HoverStage stage;
    stage.Wake();
    stage.gui->OnThrusterPress();
    stage.Frames(c.frames, c.frameTime);
    EXPECT_NEAR(stage.body->velocity().y, c.steps * kPush, 1e-3f);
    EXPECT_TRUE(stage.hover->gameStarted);
    stage.gui->OnThrusterRelease();
    stage.Frames(5);
    EXPECT_NEAR(stage.body->velocity().y, c.steps * kPush, 1e-3f) << "released: no more pushes";
    EXPECT_TRUE(stage.hover->gameStarted) << "never cleared";
  }
}

TEST(PlayerScript, APressAndReleaseBetweenTwoStepsDoNothingButTheLogLine) {
  HoverStage stage;
  stage.Wake();
  const Quaternion model = stage.model->localRotation();
  stage.gui->OnThrusterPress();
  stage.gui->OnThrusterRelease();
  stage.Frames(60);
  EXPECT_EQ(stage.body->velocity(), Vector3());
  // The flag is not cleared by a release, so a single push anywhere in the 60 frames would still
  // show here.
  EXPECT_FALSE(stage.hover->gameStarted);
  EXPECT_EQ(stage.hover->wobblePitch, 0.0f);
  EXPECT_EQ(stage.hover->wobbleRoll, 0.0f);
  EXPECT_EQ(stage.model->localRotation(), model);
  EXPECT_FALSE(stage.particles->isPlaying());
  EXPECT_EQ(stage.log.Count("Preeeeessss"), 1u);
}

// The script keeps a pitch of up to 2 and a roll of up to 3 degrees; the model gets twice the
// pitch, hence the bounds of 4 and 3. The seed is printed on failure so that the same draws can be
// repeated.
TEST(PlayerScript, TheModelWobblesWithinTwicePitchAndOnceRollOfItsStartRotation) {
  float largestPitch = 0.0f;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    HoverStage stage;
    stage.model->SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    stage.world.random().Seed(seed);
    stage.Wake();
    stage.gui->OnThrusterPress();
    for (int frame = 0; frame < 60; ++frame) {
      stage.Frames(1);
      const Vector3 angles = stage.model->localEulerAngles();
      ASSERT_LE(Mathf::Abs(Signed(angles.x)), 4.0f + 1e-3f) << "seed " << seed;
      ASSERT_LE(Mathf::Abs(Signed(angles.z)), 3.0f + 1e-3f) << "seed " << seed;
      EXPECT_NEAR(angles.y, 30.0f, 0.1f) << "the yaw stays";
      largestPitch = Mathf::Max(largestPitch, Mathf::Abs(Signed(angles.x)));
    }
    EXPECT_LE(Mathf::Abs(stage.hover->wobblePitch), 2.0f);
    EXPECT_LE(Mathf::Abs(stage.hover->wobbleRoll), 3.0f);
  }
  // Without this check a wobble that stayed at zero would meet the bounds above.
  EXPECT_GT(largestPitch, 1.0f) << "the draws spread over the range";
}

// A wobble clears the shared offsets one second after its own start, even if a later one has
// replaced them: the first runs from 0.04 to 1.04 s and ends the second, begun at 0.54, along with
// it.
TEST(PlayerScript, AnEarlierWobbleClearsTheOffsetsAtItsOwnSecondMark) {
  HoverStage stage;
  stage.Wake();
  // Frame by frame: the first wobble starts at 0.04 s, the second at 0.54 s.
  stage.gui->OnThrusterPress();
  stage.Frames(1);
  const float firstPitch = stage.hover->wobblePitch;
  ASSERT_NE(firstPitch, 0.0f);
  stage.gui->OnThrusterRelease();
  stage.Frames(24);
  stage.gui->OnThrusterPress();
  stage.Frames(1);
  EXPECT_NE(stage.hover->wobblePitch, firstPitch) << "the second press drew new offsets";
  stage.gui->OnThrusterRelease();
  stage.Frames(23);  // 1.00 s
  EXPECT_NE(stage.hover->wobblePitch, 0.0f);
  stage.Frames(3);  // 1.06 s: past the first wobble's second
  EXPECT_EQ(stage.hover->wobblePitch, 0.0f) << "the second wobble lasted half a second";
  EXPECT_EQ(stage.hover->wobbleRoll, 0.0f);
}

TEST(PlayerScript, TheFollowCameraWaitsForTheFirstThrustThenKeepsItsHeightAboveTheBody) {
  HoverStage stage;
  auto* follow = stage.world.CreateObject("Camera")->AddComponent<engine::SmoothFollow>();
  follow->target = stage.player->transform();
  follow->variableHeight = true;
  follow->initialHeight = 2.0f;
  follow->height = 5.0f;
  follow->heightDamping = 50.0f;  // snaps
  follow->playerScript = stage.hover;
  stage.Wake();
  const engine::Transform& camera = *follow->transform();
  stage.Frames(3);
  EXPECT_NEAR(camera.position().y, stage.player->transform()->position().y + 2.0f, 1e-4f) << "before the first thrust";

  stage.gui->OnThrusterPress();
  stage.Frames(20);
  stage.gui->OnThrusterRelease();
  // Twenty pushes leave the body at 20 x 3 = 60, or 1.2 a frame; it is stopped so that camera and
  // body can be compared at rest.
  stage.body->SetVelocity(Vector3());
  stage.Frames(2);
  const float bodyY = stage.player->transform()->position().y;
  EXPECT_GT(bodyY, 2.0f) << "the body rose";
  EXPECT_FLOAT_EQ(follow->heightOffset, 5.0f);
  EXPECT_NEAR(camera.position().y, bodyY + 5.0f, 1e-3f) << "after it, above the risen body";
}

TEST(PlayerScript, WithoutItsBodyOrModelItStillStartsAndSaysSoOnce) {
  struct Case {
    const char* rule;
    HoverStageOptions options;
    const char* logged;
  } const cases[] = {
      {"no rigid body", {.body = false}, "no Rigidbody on Player"},
      {"no child", {.model = false, .thrusterUnderBody = false}, "has no child model"},
  };
  // The second case also moves the thruster out from under the body, since it would otherwise
  // count as a child.
  for (const Case& c : cases) {
    HoverStage stage(c.options);
    stage.Wake();
    stage.gui->OnThrusterPress();
    // 80 frames are 1.6 s, longer than a wobble's second, so its end is also reached without the
    // body or the model.
    stage.Frames(80);
    EXPECT_TRUE(stage.hover->gameStarted) << c.rule;
    EXPECT_EQ(stage.log.Count(c.logged), 1u) << c.rule;
  }
}

}  // namespace
}  // namespace enginetest
