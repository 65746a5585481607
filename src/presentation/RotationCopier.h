#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Copies another object's world rotation, and optionally its position, every frame or
// (useFixedStep) every physics step; through its own rigid body's kinematic moves when
// useRigidbody is on.
class RotationCopier : public Behaviour {
  ENGINE_COMPONENT(RotationCopier, Behaviour)

 public:
  // --- set by the scene
  FIELD(Required, Ref<Transform>, target);
  FIELD(Setting, bool, copyRotation) = true;
  FIELD(Setting, bool, copyPosition) = false;
  FIELD(Setting, bool, useRigidbody) = false;
  FIELD(Setting, bool, useFixedStep) = false;

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);
  // Taken at creation when useRigidbody is on; without one the transform is moved.
  FIELD(State, Ref<Rigidbody>, body);

  // --- engine hooks
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  // --- operations

 private:
  // Rotation before position.
  void Copy();

  // --- timed routines
};

}  // namespace engine
