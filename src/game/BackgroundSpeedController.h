#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// Kept because the scene carries it; it has nothing to do.
class BackgroundSpeedController : public Behaviour {
  ENGINE_COMPONENT(BackgroundSpeedController, Behaviour)

 public:
  // --- set by the scene

  // --- state

  // --- engine hooks

  // --- operations

  // --- timed routines
};

}  // namespace engine
