#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// The ten poses a rider can hold; each plays the animator state of the same row in
// SpaceMan_AnimationController.cpp.
enum class CharacterPose {
  Idle = 0,
  Sitting = 1,
  Driving = 2,
  RidingLow = 3,
  RidingNormal = 4,
  HeroicPose = 5,
  Wave = 6,
  Couch = 7,
  Floater = 8,
  TPose = 9,
};

// Puts a rider's animator into the one pose the scene chose.
class SpaceMan_AnimationController : public Behaviour {
  ENGINE_COMPONENT(SpaceMan_AnimationController, Behaviour)

 public:
  // --- set by the scene
  // Set by the scene or an animation event; served and cleared in the next frame.
  FIELD(Setting, bool, replayPose) = false;
  FIELD(Setting, CharacterPose, pose) = CharacterPose::Idle;

  // --- state
  FIELD(State, Ref<Animator>, animator);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // --- operations
  // Plays the pose's state from its start; a value outside the ten poses plays nothing.
  void PlayPose();

 private:
  FIELD(State, bool, reportedNoAnimator_) = false;

  // --- timed routines
};

}  // namespace engine
