#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The follow camera's variable height waits for the hover vehicle's first thrust; the
// hover body derives from this so the camera can read its start without knowing it.
class HoverStartSource : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(HoverStartSource, Behaviour)

 public:
  // --- set by the scene

  // --- state
  FIELD(State, bool, gameStarted) = false;

  // --- engine hooks

  // --- operations

  // --- timed routines
};

}  // namespace engine
