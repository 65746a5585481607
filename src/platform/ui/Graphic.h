#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace engine {

// Something an interface draws, and what the pointer hits. Hit only when active and
// enabled, with raycastTarget set, under canvases that are all enabled.
class Graphic : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(Graphic, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
 public:
  FIELD(Setting, Rect, screenRect);
  FIELD(Setting, bool, raycastTarget) = true;
};

}  // namespace engine
