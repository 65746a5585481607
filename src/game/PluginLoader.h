#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// Kept because the scene carries it; it has nothing to do.
class PluginLoader : public Behaviour {
  ENGINE_COMPONENT(PluginLoader)
};

}  // namespace engine
