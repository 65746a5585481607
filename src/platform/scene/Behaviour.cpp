#include "platform/scene/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

// A copy keeps the settings, not the life: it has not been created, enabled or started,
// and registers its message handlers again when it is created.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject* go = gameObject();
  if (!go || !go->activeInHierarchy() || beingDestroyed()) return;
  World& w = go->world();
  if (enabled) {
    w.AwakeAndEnable(*this);
  } else {
    w.Disable(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view name) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || beingDestroyed()) {
    Debug::LogWarning("Routine '" + std::string(name) + "' not started: " + (gameObject() ? gameObject()->name() : "?") +
                      " is inactive");
    return {};
  }
  return world().routines().Start(*this, std::move(routine), name);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }
void Behaviour::StopRoutine(std::string_view name) { world().routines().Stop(*this, name); }
void Behaviour::StopAllRoutines() { world().routines().StopAll(*this); }

bool Behaviour::ReceiveMessage(std::string_view name) {
  bool handled = false;
  for (std::size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].first == name) {
      (this->*messages_[i].second)();
      handled = true;
    }
  }
  return handled;
}

}  // namespace engine
