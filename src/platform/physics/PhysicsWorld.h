#pragma once

#include <memory>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/world/WorldSystem.h"

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class Transform;
class World;

// The world's physics: keeps the simulation in step with the scene and reports trigger
// and contact events to behaviours. Made by World::GetSystem when the first collider is
// enabled or a body is first moved by MovePosition or MoveRotation.
//
// Each physics step, after the behaviours' FixedUpdate: kinematic bodies and colliders
// without a body take their poses from their transforms, dynamic bodies are simulated
// and write their world poses back, then the overlaps of this step are compared with
// the last step's. The trigger and contact hooks are called right after the step, exits
// first, each group ordered by the colliders' instance ids.
class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);

  // Every solid collider the ray passes into, nearest first; triggers are skipped, and
  // so is a collider that contains the origin. Sees transform moves made since the last
  // step; edits of a collider's size or centre count from the next step.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity);

  // The layer matrix: objects on layers that ignore each other never pair, neither as
  // triggers nor as solids. A solid collider on a body pairs through the body, which
  // meets what any of its solid colliders' layers meets. Starts as LayerMatrix::Game().
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  void OnPhysicsStep(World& world, float fixedDeltaTime) override;
  void OnPhysicsEvents(World& world) override;

 private:
  friend class CharacterJoint;
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  // Called by the components.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);  // ends its pairs with exit calls first
  void ForgetCollider(Collider& collider);  // from the destructor: no hooks
  void EndPairsOf(Collider& collider);
  void NoteLayerChanged(Collider& collider);
  void EndPairsUnder(Transform& root);      // its object is about to become inactive
  void ForgetBody(Rigidbody& body);
  void NotePending(Rigidbody& body);  // a force or a move for the next step
  void ForgetJoint(CharacterJoint& joint);
  static void NoteNewBody(Rigidbody& body);
  static void NoteNewCollider(Collider& collider);
  static void DropNewCollider(Collider& collider);
  static void NoteNewJoint(CharacterJoint& joint);
  static void DropNewBody(Rigidbody& body);
  static void DropNewJoint(CharacterJoint& joint);

  World& world_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
