#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

// A wheel axle of a vehicle model: spins at speed x 8 degrees per second about its own x
// axis, the speed taken from the player's vehicle during a run, a fixed idle speed in the
// menus, and 50 once the traffic sends it "NPC".
class axleScript : public Behaviour {
  ENGINE_COMPONENT(axleScript, Behaviour)

 public:
  // --- set by the scene
  // Decided once before the first frame: only an axle created during a run follows.
  FIELD(Setting, bool, followPlayer) = true;
  FIELD(Setting, float, idleSpeed) = 45.0f;

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, float, speed) = 0.0f;
  // The vehicle on the object named "Player".
  FIELD(State, Ref<turnPlayerScript>, playerController);

  // --- engine hooks
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- operations
  // The handler of the traffic's "NPC" message.
  void NPC();

 private:
  FIELD(State, bool, reportedNoPlayer_) = false;

  // --- timed routines
};

}  // namespace engine
