#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The root of a screen's interface. Its enabled flag hides the screen and stops it taking
// input while the object (and so every element under it) stays active.
class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
};

}  // namespace engine
