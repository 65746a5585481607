/*
 * Ties a joint's lifetime to the physics: constructors queue it for a world to claim, and
 * destruction takes it out of both world and queue.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

CharacterJoint::CharacterJoint() { PhysicsWorld::NoteNewJoint(*this); }

// Leaves out physics_ and record_, so a copy starts unclaimed.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingAxis(other.swingAxis),
      lowTwistLimit(other.lowTwistLimit),
      highTwistLimit(other.highTwistLimit),
      swing1Limit(other.swing1Limit),
      swing2Limit(other.swing2Limit) {
  PhysicsWorld::NoteNewJoint(*this);
}

CharacterJoint::~CharacterJoint() {
  if (physics_) physics_->ForgetJoint(*this);
  PhysicsWorld::DropNewJoint(*this);
}

}  // namespace engine
