#include "platform/scene/Behaviour.h"

#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

// A copy keeps the settings, not the life: it has not been created, enabled or started,
// and registers its message handlers again when it is created.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() = default;

namespace {

// Which trigger hooks each class leaves empty, as found so far. Whether a hook is
// overridden is the class's, so one copy of a pooled tile tells for all the others.
struct ClassHooks {
  const std::type_info* type;
  unsigned char unused;
};

// Grows whenever a class is found to leave one more hook empty.
unsigned knownVersion = 0;

std::vector<ClassHooks>& KnownClasses() {
  static auto* classes = [] {
    auto* list = new std::vector<ClassHooks>;
    list->reserve(128);  // the engine's and the game's classes: learning allocates nothing
    return list;
  }();
  return *classes;
}

}  // namespace

void Behaviour::NoteUnusedTriggerHook(unsigned char bit) {
  if (unusedHooks_ & bit) return;
  unusedHooks_ |= bit;
  const std::type_info& type = typeid(*this);
  // The address tells a class: a second copy of its type_info only learns it twice.
  for (ClassHooks& c : KnownClasses()) {
    if (c.type == &type) {
      if (!(c.unused & bit)) ++knownVersion;
      c.unused |= bit;
      return;
    }
  }
  KnownClasses().push_back({&type, bit});
  ++knownVersion;
}

bool Behaviour::DeafClass() {
  if (heardAt_ == knownVersion) return false;
  const std::type_info& type = typeid(*this);
  for (const ClassHooks& c : KnownClasses()) {
    if (c.type == &type && (c.unused & kTriggerHooks) == kTriggerHooks) {
      unusedHooks_ |= kTriggerHooks;
      return true;
    }
  }
  heardAt_ = knownVersion;
  return false;
}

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
  startedRoutine_ = true;
  return world().routines().Start(*this, std::move(routine), name);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }
void Behaviour::StopRoutine(std::string_view name) { world().routines().Stop(*this, name); }
void Behaviour::StopAllRoutines() {
  if (startedRoutine_) world().routines().StopAll(*this);
}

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
