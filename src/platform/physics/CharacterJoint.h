#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {

class PhysicsWorld;

// A ball joint with twist and swing limits between this object's Rigidbody and
// `connectedBody` (none: a fixed point in the world), for ragdoll limbs. It takes hold
// once both bodies are in the simulation, at their poses of that moment.
class CharacterJoint final : public Component {
  ENGINE_COMPONENT(CharacterJoint, Component)

 public:
  FIELD(Optional, Ref<Rigidbody>, connectedBody);
  FIELD(Setting, Vector3, anchor);               // in this object's space
  FIELD(Setting, Vector3, axis){1, 0, 0};        // twist axis, in this object's space
  FIELD(Setting, Vector3, swingAxis){0, 1, 0};   // swing 1 turns about it
  FIELD(Setting, float, lowTwistLimit) = -20.0f;  // degrees
  FIELD(Setting, float, highTwistLimit) = 70.0f;
  FIELD(Setting, float, swing1Limit) = 40.0f;
  FIELD(Setting, float, swing2Limit) = 40.0f;

  CharacterJoint();
  CharacterJoint(const CharacterJoint& other);
  ~CharacterJoint() override;

 private:
  friend class PhysicsWorld;
  FIELD(State, PhysicsWorld*, physics_) = nullptr;
  FIELD(State, void*, record_) = nullptr;
};

}  // namespace engine
