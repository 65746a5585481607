#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// A traffic lane: its car slots (children with an NpcCarScript) all drive at the speed it
// draws once at creation from the engine's unseeded numbers, a whole number from 10 to 19.
// A pooled tile keeps its lanes' speeds for the life of the game.
class CarSpeedSpawner : public Behaviour {
  ENGINE_COMPONENT(CarSpeedSpawner, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // World units per second.
  FIELD(State, float, speed) = 0.0f;

  // --- engine hooks
  void Awake() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
