#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The straight road's controller lives in track/, which builds on game/; the manager's
// speed display reads the controller's run speed through this base, found by type.
class RunSpeedSource : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(RunSpeedSource, Behaviour)

 public:
  // --- set by the scene

  // --- state
  FIELD(State, float, runSpeed) = 0.0f;

  // --- engine hooks

  // --- operations

  // --- timed routines
};

}  // namespace engine
