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
  ENGINE_COMPONENT(Rigidbody)

 public:
  float mass = 1.0f;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;

  Rigidbody();
  // A copy takes the settings, not the motion.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  void OnEngineDeactivating() override;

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
  bool isKinematic_ = false;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 pendingAcceleration_;
  bool velocityChanged_ = false;  // velocity_ must be pushed to the simulation
  bool movePositionPending_ = false;
  bool moveRotationPending_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  PhysicsWorld* physics_ = nullptr;
  void* record_ = nullptr;
};

}  // namespace engine
