#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

// A wheel axle of a vehicle model: spins at speed x 8 degrees per second about its own x
// axis, the speed taken from the player's vehicle during a run, a fixed idle speed in the
// menus, and 50 once the traffic sends it "NPC".
class axleScript : public Behaviour {
  ENGINE_COMPONENT(axleScript, cachedTransform, playerController)

 public:
  Ref<Transform> cachedTransform;
  // Decided once before the first frame: only an axle created during a run follows.
  bool followPlayer = true;
  float idleSpeed = 45.0f;
  float speed = 0.0f;
  // The vehicle on the object named "Player".
  Ref<turnPlayerScript> playerController;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The handler of the traffic's "NPC" message.
  void NPC();

 private:
  bool reportedNoPlayer_ = false;
};

}  // namespace engine
