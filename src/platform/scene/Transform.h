#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale relative to the parent, and the ordered children.
// World values are derived on read, so a parent move is seen at once by every child; the
// last derived values are kept until a local pose or a parent up the chain changes.
class Transform final : public Component {
  ENGINE_COMPONENT(Transform, Component)

 public:
  Transform() = default;
  // A copy takes the local pose only; the hierarchy is rebuilt by whoever copies.
  Transform(const Transform& other)
      : Component(other),
        localPosition_(other.localPosition_),
        localRotation_(other.localRotation_),
        localScale_(other.localScale_) {}

  // --- hierarchy
  Transform* parent() const { return parent_; }
  Transform* root() const;
  // keepWorldPose: the world pose stays and the local pose is recomputed.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Includes inactive children. Out of range gives null and a log line.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, active or not.
  Transform* Find(std::string_view childName) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;

  // --- local pose
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(const Vector3& p) { WritePosition(p); }
  void SetLocalRotation(const Quaternion& q) { WriteRotation(q.normalized()); }
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& e) { WriteRotation(Quaternion::Euler(e)); }
  // Counts the changes of the local pose and of the parent: equal stamps, same local pose.
  // Whoever watches a world pose compares the stamps up the parent chain.
  std::uint32_t version() const { return version_; }
  // Moves whenever a derived world pose here is dropped. Read after a derivation, it stays
  // put exactly while nothing up the chain changes: change watches compare it first.
  std::uint32_t poseStamp() const { return poseStamp_; }
  std::uint32_t DerivedPoseStamp() const {
    Derived();
    return poseStamp_;
  }

  // --- world pose
  Vector3 position() const {
    if (!derived_.hasPosition) DerivePosition();
    return derived_.position;
  }
  Quaternion rotation() const { return Derived().rotation; }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  // Product of the scales up the hierarchy (exact without rotated non-uniform scale).
  Vector3 lossyScale() const { return Derived().scale; }
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  // Turns the transform so that forward points along the direction (world up as up).
  void SetForward(const Vector3& direction);

  // --- conversions
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 TransformVector(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;

  // --- motion
  void Translate(const Vector3& offset, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }

 private:
  friend class GameObject;
  friend class World;
  // The world pose as last derived. A copy starts empty: it belongs to another hierarchy.
  // The position is derived only when asked: it walks the whole chain, where the rotation
  // and the scale take the parent's.
  struct DerivedPose {
    DerivedPose() = default;
    DerivedPose(const DerivedPose&) {}
    DerivedPose& operator=(const DerivedPose&) { return *this; }
    mutable Vector3 position;
    mutable Quaternion rotation;
    mutable Vector3 scale;
    mutable bool valid = false;  // rotation and scale
    mutable bool hasPosition = false;
  };
  const DerivedPose& Derived() const {
    if (!derived_.valid) Derive();
    return derived_;
  }
  void Derive() const;
  void DerivePosition() const;
  // Drops the derived pose here and below. A node without one has none below it either
  // (a child is derived only after its parent), so the walk stops there.
  void Invalidate() {
    if (!derived_.valid) return;
    ++poseStamp_;
    derived_.valid = false;
    derived_.hasPosition = false;
    for (Transform* child : children_) child->Invalidate();
  }
  void Detach();
  // Every write of the local pose goes through these. A write of the same value leaves the
  // stamp alone, so a pose set again each frame reads as unchanged; the derived pose goes
  // with any change of bits (a zero's sign included).
  void WritePosition(const Vector3& p) {
    Write(localPosition_, p, !(p.x == localPosition_.x && p.y == localPosition_.y && p.z == localPosition_.z));
  }
  void WriteRotation(const Quaternion& q) {
    Write(localRotation_, q,
          !(q.x == localRotation_.x && q.y == localRotation_.y && q.z == localRotation_.z && q.w == localRotation_.w));
  }
  template <class T>
  void Write(T& field, const T& value, bool valueChanged) {
    if (valueChanged) ++version_;
    // A NaN written over itself moves the stamp: the pose stamp must move with it.
    if (valueChanged || !SameBits(value, field)) Invalidate();
    field = value;
  }
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  FIELD(State, Vector3, localPosition_);
  FIELD(State, Quaternion, localRotation_);
  FIELD(State, Vector3, localScale_) = Vector3::one();
  FIELD(State, Transform*, parent_) = nullptr;
  FIELD(State, std::vector<Transform*>, children_);
  FIELD(State, std::uint32_t, version_) = 0;
  FIELD(State, std::uint32_t, poseStamp_) = 0;
  FIELD(State, DerivedPose, derived_);
};

}  // namespace engine
