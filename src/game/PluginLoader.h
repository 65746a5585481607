#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// Kept because the scene carries it; it has nothing to do.
class PluginLoader : public Behaviour {
  ENGINE_COMPONENT(PluginLoader, Behaviour)

 public:
  // --- set by the scene

  // --- state

  // --- engine hooks

  // --- operations

  // --- timed routines
};

}  // namespace engine
