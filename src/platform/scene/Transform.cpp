/*
 * Keeps a tree of poses in which a node stores only its pose relative to the parent, and world
 * values are worked out from the chain above when read. World setters convert their value into the
 * parent's space and store it through the shared write helpers, which drop the cached world pose
 * of the node and those below. Reparenting reads the world pose first, relinks the node, writes
 * the pose back if asked and tells the World last.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// A zero scale gives 0 and not infinity, so undoing a flattened axis yields 0 on it.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vector3 InverseScale(const Vector3& s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }
}  // namespace

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Walking up from the new parent must not meet this node, or the loops that climb to a null
  // parent would never end.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Debug::LogError("SetParent: " + name() + " cannot become a child of its own descendant");
      return;
    }
  }
  // Copied before the links change, since these reads go through the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  World& w = world();
  const bool wasActive = gameObject()->activeInHierarchy();
  Detach();
  // Detach leaves parent_ as it was, so this still tests the old parent: only a former root is in
  // the World's list.
  if (!parent_) w.RemoveRoot(this);
  Invalidate();
  parent_ = parent;
  ++version_;
  w.NoteStructureChange();
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    w.AddRoot(this);
  }
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 2 under a parent of world scale 4 gives local 0.5; an axis where the parent is 0
    // gets 0.
    SetLocalScale(parent_ ? Vector3::Scale(worldScale, InverseScale(parent_->lossyScale())) : worldScale);
  }
  w.OnHierarchyChanged(*gameObject(), wasActive);
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogWarning("GetChild(" + std::to_string(index) + ") out of range on " + name() + " with " +
                      std::to_string(childCount()) + " children");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
  // Names may repeat among siblings; the first in child order wins.
  for (Transform* child : children_) {
    if (child->name() == childName) return child;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return world().RootIndex(this);
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal: with three siblings two remain, so 2 is the highest index and puts
  // this one last.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// A transform counts as a child of itself, because the walk starts here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

// The same operations as a walk up the chain would do, so the values are the same bits.
void Transform::Derive() const {
  if (!parent_) {
    derived_.rotation = localRotation_;
    derived_.scale = localScale_;
  } else {
    const DerivedPose& up = parent_->Derived();
    derived_.rotation = up.rotation * localRotation_;
    derived_.scale = Vector3::Scale(up.scale, localScale_);
  }
  derived_.valid = true;
}

// The rotation and scale are made valid first because Invalidate stops at a node where they are
// not; a position cached without them would go stale.
void Transform::DerivePosition() const {
  if (!derived_.valid) Derive();  // a node with a position has its parents derived
  derived_.position = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
  derived_.hasPosition = true;
}

void Transform::SetLocalScale(const Vector3& s) {
  // Negated equality makes a NaN count as a change, which a plain test for greater or smaller
  // would miss.
  Write(localScale_, s, !(s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z));
}

void Transform::SetPosition(const Vector3& p) { WritePosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
  // With the parent turned 90 degrees about y, a world turn of 120 about y is stored as 30.
  WriteRotation((parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized());
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent_) {
    // Scale, then rotate, then move at each level: scale 2 at x 10 without rotation takes local x
    // 1 to 12.
    p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
  }
  return p;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = local;
  for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
  return v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undone from the root down: the chain is gathered first, a deep one in parts.
  constexpr int kGathered = 16;
  const Transform* chain[kGathered];
  int n = 0;
  const Transform* above = this;
  for (; above && n < kGathered; above = above->parent_) chain[n++] = above;
  // A chain of 40 takes three calls, gathering 16, 16 and 8 nodes; the innermost starts at the
  // root, and each caller goes on from its result.
  Vector3 p = above ? above->InverseTransformPoint(world) : world;
  while (n > 0) {
    const Transform& t = *chain[--n];
    p = Quaternion::Inverse(t.localRotation_) * (p - t.localPosition_);
    // A unit scale's inverse is 1 and scaling by it changes no bit.
    const Vector3& s = t.localScale_;
    if (!(s.x == 1.0f && s.y == 1.0f && s.z == 1.0f)) p = Vector3::Scale(InverseScale(s), p);
  }
  return p;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  // Scale plays no part, so the length is kept, unlike in InverseTransformPoint.
  return Quaternion::Inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& offset, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) {
    // A turn multiplied on the right is about the object's own axes; on the left, as below, it is
    // about the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    const Quaternion r = rotation();
    SetRotation(turn * r);
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  // The offset from the point is turned, then added back: half a turn about y around the origin
  // takes x 1 to x -1.
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // A target at this very position gives no direction, so the rotation stays.
  if (direction.sqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
