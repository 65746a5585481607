#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// A camera kept turned toward a target, by the engine's frame time (the fixed step inside
// the physics step): it can follow the target sideways at its creation height and stop
// turning once it has passed the target. It is the one consumer of the manager's ground
// shake: the first look step after a request tips it once about its own x axis, and the
// turn eases it back. Back at its creation pose whenever enabled.
class CameraLookAtScript : public Behaviour {
  ENGINE_COMPONENT(CameraLookAtScript, Behaviour)

 public:
  // Sideways the camera follows the target's x over this, by this rate per second.
  static constexpr float kFollowDivisor = 1.5f;
  static constexpr float kFollowRate = 8.0f;
  // Passed: the camera's z beyond the target's by more than this.
  static constexpr float kPassedBy = 2.0f;

  // --- set by the scene
  FIELD(Required, Ref<Transform>, target);
  // Per second.
  FIELD(Setting, float, turnSpeed) = 1.0f;
  FIELD(Setting, bool, stopWhenPassed) = false;
  // Turns in the horizontal plane only.
  FIELD(Setting, bool, ignoreHeight) = true;
  FIELD(Setting, bool, followTargetX) = false;
  // Looks in the physics step instead of every frame.
  FIELD(Setting, bool, useFixedStep) = false;

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);
  // The world pose at creation.
  FIELD(State, Vector3, startPosition);
  FIELD(State, Quaternion, initialRotation);
  // Kept while following sideways.
  FIELD(State, float, startHeight) = 0.0f;

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

  // --- operations

 private:
  void LookStep();
  void TakeGroundShake();

  FIELD(State, bool, reportedNoTarget_) = false;

  // --- timed routines
};

}  // namespace engine
