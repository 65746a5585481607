#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The follow camera's variable height waits for the hover vehicle's first thrust; the
// hover body derives from this so the camera can read its start without knowing it.
class HoverStartSource : public Behaviour {
 public:
  bool gameStarted = false;
};

}  // namespace engine
