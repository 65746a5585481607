#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

class Collider;

// A volume behind an obstacle: reports each entry of the vehicle (tagged "Player") to the
// manager once, until the vehicle has left it again.
class obstaclePassScript : public Behaviour {
  ENGINE_COMPONENT(obstaclePassScript, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // 1 while the vehicle is inside and has been reported.
  FIELD(State, int, triggered) = 0;

  // --- engine hooks
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
