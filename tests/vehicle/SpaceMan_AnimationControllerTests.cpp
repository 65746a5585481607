/*
 * Plays the animator state that belongs to a rider's pose when the controller is enabled, and
 * again whenever a replay is requested. PoseStage sets the pose inside the load, so ending the
 * load enables the controller with the pose already chosen. The tests then read the animator's
 * state and normalized time, or the log when there is no animator.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/VehicleScene.h"
#include "vehicle/SpaceMan_AnimationController.h"

namespace enginetest {
namespace {

using engine::CharacterPose;
using engine::SpaceMan_AnimationController;

struct PoseStage {
  // Without an animator the animator field stays null, so such a stage can only be checked through
  // its controller and the log.
  explicit PoseStage(CharacterPose pose, bool withAnimator = true) {
    world.BeginLoad();
    engine::GameObject* rider = world.CreateObject("Rider");
    if (withAnimator) {
      animator = rider->AddComponent<engine::Animator>();
      animator->SetController(RiderController());
    }
    controller = rider->AddComponent<SpaceMan_AnimationController>();
    controller->pose = pose;
    world.EndLoad();
  }
  engine::World world;
  engine::Animator* animator = nullptr;
  SpaceMan_AnimationController* controller = nullptr;
};

TEST(SpaceMan_AnimationController, EachPosePlaysItsStateFromTheStartWhenEnabled) {
  struct Case {
    CharacterPose pose;
    const char* state;
  } cases[] = {
      {CharacterPose::Idle, "Idle"},
      {CharacterPose::Sitting, "Sitting"},
      {CharacterPose::Driving, "Driving"},
      {CharacterPose::RidingLow, "Riding_Low"},
      {CharacterPose::RidingNormal, "Riding_Normal"},
      {CharacterPose::HeroicPose, "Heroic_Pose"},
      {CharacterPose::Wave, "Wave2"},
      {CharacterPose::Couch, "Couch_Controller"},
      {CharacterPose::Floater, "Floater_Hug"},
      {CharacterPose::TPose, "T-Pose"},
  };
  for (const Case& c : cases) {
    PoseStage stage(c.pose);
    EXPECT_TRUE(stage.animator->IsInState(0, c.state)) << c.state;
    // No frame has been stepped yet, so the state must stand at its very start.
    EXPECT_FLOAT_EQ(stage.animator->normalizedTime(0), 0.0f) << c.state;
  }
}

TEST(SpaceMan_AnimationController, AReplayRequestRestartsThePoseOnceInTheNextFrame) {
  PoseStage stage(CharacterPose::Wave);
  stage.world.Step(0.25f);
  stage.world.Step(0.25f);
  // Makes sure the clip has moved on; otherwise a restart could not be told from no restart.
  ASSERT_GT(stage.animator->normalizedTime(0), 0.2f);
  stage.controller->replayPose = true;
  stage.world.Step(0.25f);
  EXPECT_FALSE(stage.controller->replayPose);
  // Played again in this frame's update, then advanced once by the animation update.
  EXPECT_NEAR(stage.animator->normalizedTime(0), 0.25f, 1e-4f);
  stage.world.Step(0.25f);
  // The request was cleared when served, so time runs on from 0.25 to 0.5; a second restart would
  // show 0.25 again.
  EXPECT_NEAR(stage.animator->normalizedTime(0), 0.5f, 1e-4f) << "only once";
}

TEST(SpaceMan_AnimationController, APoseOutsideTheTenOrNoAnimatorPlaysNothing) {
  PoseStage outside(static_cast<CharacterPose>(12));
  EXPECT_TRUE(outside.animator->IsInState(0, "Driving")) << "the default state stays";

  engine::LogCapture log;
  PoseStage bare(CharacterPose::Wave, false);
  bare.controller->replayPose = true;
  bare.world.Step(0.25f);
  // One line covers both the enabling and the replay request that follows it.
  EXPECT_EQ(log.Count("SpaceMan_AnimationController: no Animator"), 1u);
}

}  // namespace
}  // namespace enginetest
