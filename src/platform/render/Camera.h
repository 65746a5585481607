#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// A view into the scene; a disabled camera (or one on an inactive object) draws nothing.
class Camera final : public Behaviour {
  ENGINE_COMPONENT(Camera, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  FIELD(Setting, Color, backgroundColor) = Color::black();
  FIELD(Setting, float, fieldOfView) = 60.0f;  // vertical, degrees
};

}  // namespace engine
