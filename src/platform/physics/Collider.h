#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collision volume on a scene object. Centre and size are in the object's space and
// scale with it. A trigger only reports overlaps; a solid collider also blocks.
class Collider : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(Collider, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
 public:
  FIELD(Setting, bool, isTrigger) = false;

  Collider();
  // A copy takes the settings, not the physics state.
  Collider(const Collider& other);
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnEngineDeactivating() override;
  void OnEngineLayerChanged() override;

  // World-space box around the volume, from the current transform.
  Bounds bounds() const;
  Vector3 ClosestPointOnBounds(Vector3 point) const { return bounds().ClosestPoint(point); }
  // The Rigidbody on this object or its nearest ancestor.
  Rigidbody* attachedRigidbody() const;

  // --- engine-internal: the volume as the physics backend builds it
  enum class ShapeKind { Box, Sphere, Capsule };
  struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Vector3 size;        // box
    float radius = 0;    // sphere, capsule
    float height = 0;    // capsule, caps included
    int direction = 1;   // capsule axis: 0 x, 1 y, 2 z
    // Exact, unlike Vector3's ==: any edit of a field rebuilds the volume.
    friend bool operator==(const Shape& a, const Shape& b) {
      return a.kind == b.kind && a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
             a.size.x == b.size.x && a.size.y == b.size.y && a.size.z == b.size.z && a.radius == b.radius &&
             a.height == b.height && a.direction == b.direction;
    }
  };
  // The volume with the object's scale applied, centred on `offset` in the object's
  // unscaled, rotated frame.
  struct ScaledShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 offset;
    Vector3 halfExtents;     // box
    float radius = 0;        // sphere, capsule
    float halfSegment = 0;   // capsule: half the length of its core segment
    int axis = 1;            // capsule
  };
  virtual Shape shape() const = 0;
  static ScaledShape Scale(const Shape& shape, Vector3 lossyScale);

 private:
  friend class PhysicsWorld;
  FIELD(State, PhysicsWorld*, physics_) = nullptr;
  FIELD(State, void*, record_) = nullptr;  // the backend's state while registered
};

}  // namespace engine
