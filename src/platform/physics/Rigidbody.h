#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass-scaled, over the step
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, whatever the mass
  Acceleration,    // over the step, whatever the mass
};

// Puts its object (and the colliders on it and on its descendants without a body of
// their own) under the physics simulation. A kinematic body follows its transform and
// pushes dynamic ones; a dynamic body writes its pose back to the transform each step.
class Rigidbody final : public Component {
  ENGINE_COMPONENT(Rigidbody, Component)

 public:
  FIELD(Setting, float, mass) = 1.0f;
  FIELD(Setting, bool, useGravity) = true;
  FIELD(Setting, float, drag) = 0.0f;
  FIELD(Setting, float, angularDrag) = 0.05f;

  Rigidbody();
  // A copy takes the settings, not the motion.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  void OnEngineDeactivating() override;
  Rigidbody* EngineRigidbody() override { return this; }

  bool isKinematic() const { return isKinematic_; }
  // Takes effect at the next physics step; a body that turns dynamic starts at rest
  // from its transform's pose.
  void SetIsKinematic(bool kinematic);

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(Vector3 angularVelocity);
  // Ignored on a kinematic body.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  // Applied at the next physics step; the last call before it wins.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // The transform's world pose, so writes made since the last step show at once.
  Vector3 position() const;
  Quaternion rotation() const;

 private:
  friend class PhysicsWorld;
  FIELD(State, bool, isKinematic_) = false;
  FIELD(State, Vector3, velocity_);
  FIELD(State, Vector3, angularVelocity_);
  FIELD(State, Vector3, pendingAcceleration_);
  FIELD(State, bool, velocityChanged_) = false;  // velocity_ must be pushed to the simulation
  FIELD(State, bool, movePositionPending_) = false;
  FIELD(State, bool, moveRotationPending_) = false;
  FIELD(State, Vector3, movePosition_);
  FIELD(State, Quaternion, moveRotation_);
  FIELD(State, PhysicsWorld*, physics_) = nullptr;
  FIELD(State, void*, record_) = nullptr;
};

}  // namespace engine
