/*
 * Records what the game asks of a body, for PhysicsWorld to act on later. Velocity writes raise
 * velocityChanged_, step-long forces gather in pendingAcceleration_, and moves wait as a target
 * with a pending flag. Forces and moves of that kind also call NotePending, but only once physics_
 * is set; before that the fields alone hold the request.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The lightest mass the simulation accepts; zero or negative masses are raised to it.
constexpr float kMinMass = 1e-7f;

}  // namespace

// Both constructors announce the body, since a copy is a new body of its own; the destructor
// undoes this.
Rigidbody::Rigidbody() { PhysicsWorld::NoteNewBody(*this); }

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      useGravity(other.useGravity),
      drag(other.drag),
      angularDrag(other.angularDrag),
      isKinematic_(other.isKinematic_) {
  PhysicsWorld::NoteNewBody(*this);
}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->ForgetBody(*this);
  // Runs whether or not physics_ was set, so the static list of new bodies cannot keep a pointer
  // to a dead one.
  PhysicsWorld::DropNewBody(*this);
}

void Rigidbody::OnEngineDeactivating() {
  // A move asked for before the body left the simulation must not land after it is back.
  movePositionPending_ = moveRotationPending_ = false;
  if (gameObject()->activeInHierarchy()) return;  // destroyed alone: its colliders stay
  if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->EndPairsUnder(*transform());
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Motion gathered in one mode must not carry into the other. Setting the mode it already has
  // returns earlier and keeps the velocity.
  velocity_ = angularVelocity_ = pendingAcceleration_ = Vector3::zero();
  velocityChanged_ = true;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!Finite(velocity)) {
    Debug::LogWarning("Rigidbody::SetVelocity ignored a non-finite velocity on " + name());
    return;
  }
  velocity_ = velocity;
  velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  if (!Finite(angularVelocity)) {
    Debug::LogWarning("Rigidbody::SetAngularVelocity ignored a non-finite value on " + name());
    return;
  }
  angularVelocity_ = angularVelocity;
  velocityChanged_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  if (!Finite(force)) {
    Debug::LogWarning("Rigidbody::AddForce ignored a non-finite force on " + name());
    return;
  }
  // Keeps the divisions below finite when mass is zero or negative. With mass 2, a force of 10
  // adds 5 to pendingAcceleration_ in Force mode, or 5 straight to velocity_ in Impulse mode.
  const float m = mass > kMinMass ? mass : kMinMass;
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force / m;
      if (physics_) physics_->NotePending(*this);
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      if (physics_) physics_->NotePending(*this);
      break;
    case ForceMode::Impulse:
      velocity_ += force / m;
      velocityChanged_ = true;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      velocityChanged_ = true;
      break;
  }
}

// Physics is otherwise made by the first collider; a world with none must still step
// this body's move.
void Rigidbody::MovePosition(Vector3 position) {
  movePosition_ = position;
  movePositionPending_ = true;
  world().GetSystem<PhysicsWorld>();
  if (physics_) physics_->NotePending(*this);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  // Normalized here so that the stored target is a pure rotation.
  moveRotation_ = rotation.normalized();
  moveRotationPending_ = true;
  world().GetSystem<PhysicsWorld>();
  if (physics_) physics_->NotePending(*this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

}  // namespace engine
