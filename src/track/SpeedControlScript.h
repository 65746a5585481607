#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

class Collider;

// A speed zone on a straight tile: a trigger volume tagged "Accelerate" or "Brake" that
// counts the vehicle in and out, so that the road's controller raises or lowers the run
// speed while the vehicle is inside.
class SpeedControlScript : public Behaviour {
  ENGINE_COMPONENT(SpeedControlScript, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // +1 accelerate, -1 brake, 0 for any other tag (then counted as a brake zone).
  FIELD(State, int, direction) = 0;

  // --- engine hooks
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // --- operations

 private:
  // Adds step to the controller's zone counter when the other object is the vehicle.
  void Count(const Collider& other, int step) const;

  // --- timed routines
};

}  // namespace engine
