/*
 * Keeps a collider registered with its physics world and works out its volume in world units.
 * Construction queues it, enabling puts it in the simulation, disabling parks its record and
 * destruction erases it. Scale turns the settings into sizes, which bounds() then rotates and
 * places.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Half extents of a box with half extents `half` after turning by `r`.
Vector3 TurnedExtents(const Quaternion& r, Vector3 half) {
  // Each turned axis adds its absolute share: half extents (1, 2, 3) turned 90 degrees about z
  // give (2, 1, 3).
  const Vector3 x = Abs(r * Vector3::right()), y = Abs(r * Vector3::up()), z = Abs(r * Vector3::forward());
  return x * half.x + y * half.y + z * half.z;
}

}  // namespace

// The physics claims a new collider at its next step, shown or not.
Collider::Collider() { PhysicsWorld::NoteNewCollider(*this); }

Collider::Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {
  PhysicsWorld::NoteNewCollider(*this);
}

Collider::~Collider() {
  if (physics_) physics_->ForgetCollider(*this);
  // A collider no world has claimed is still queued, and its pointer would dangle there.
  PhysicsWorld::DropNewCollider(*this);
}

void Collider::OnEnable() { (physics_ ? *physics_ : world().GetSystem<PhysicsWorld>()).AddCollider(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::OnEngineDeactivating() {
  // Still active: this collider alone is being destroyed. Otherwise the whole object
  // (and its subtree) is going, and every pair below it ends before any disable hook.
  if (gameObject()->activeInHierarchy()) {
    if (physics_) physics_->EndPairsOf(*this);
  } else if (auto* physics = physics_ ? physics_ : world().FindSystem<PhysicsWorld>()) {
    physics->EndPairsUnder(*transform());
  }
}

void Collider::OnEngineLayerChanged() {
  // Only marks a rebuild; the new layer counts once the structure is next updated.
  if (physics_) physics_->NoteLayerChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Collider::ScaledShape Collider::Scale(const Shape& shape, Vector3 lossyScale) {
  const Vector3 a = Abs(lossyScale);
  ScaledShape s;
  s.kind = shape.kind;
  // The signed scale mirrors the centre with the object; sizes use the absolute one and stay
  // non-negative.
  s.offset = Vector3::Scale(shape.center, lossyScale);
  switch (shape.kind) {
    case ShapeKind::Box:
      s.halfExtents = Vector3::Scale(Abs(shape.size), a) * 0.5f;
      break;
    case ShapeKind::Sphere:
      // A sphere stays round, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2) gives
      // 1.5.
      s.radius = std::fabs(shape.radius) * Mathf::Max(a.x, Mathf::Max(a.y, a.z));
      break;
    case ShapeKind::Capsule: {
      s.axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
      const float along = a[s.axis];
      const float across = Mathf::Max(a[(s.axis + 1) % 3], a[(s.axis + 2) % 3]);
      s.radius = std::fabs(shape.radius) * across;
      // Height 2 and radius 0.5 at scale 1 leave 0.5; a height below the diameter clamps to 0, a
      // plain sphere.
      s.halfSegment = Mathf::Max(0.0f, std::fabs(shape.height) * along * 0.5f - s.radius);
      break;
    }
  }
  return s;
}

Bounds Collider::bounds() const {
  const Transform& t = *transform();
  const ScaledShape s = Scale(shape(), t.lossyScale());
  const Quaternion r = t.rotation();
  Bounds b;
  b.center = t.position() + r * s.offset;
  switch (s.kind) {
    case ShapeKind::Box:
      b.extents = TurnedExtents(r, s.halfExtents);
      break;
    case ShapeKind::Sphere:
      b.extents = {s.radius, s.radius, s.radius};
      break;
    case ShapeKind::Capsule: {
      Vector3 axis;
      axis[s.axis] = s.halfSegment;
      // The turned core segment's reach, plus the radius on each axis for the round caps.
      b.extents = Abs(r * axis) + Vector3{s.radius, s.radius, s.radius};
      break;
    }
  }
  return b;
}

}  // namespace engine
