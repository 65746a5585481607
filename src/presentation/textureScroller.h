#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Scrolls the main texture of its renderer's shared material by the engine's clock; the
// offset grows without wrapping, and every object drawn with the material scrolls with it.
class textureScroller : public Behaviour {
  ENGINE_COMPONENT(textureScroller, Behaviour)

 public:
  // --- set by the scene
  // Offset units per second along u and v.
  FIELD(Setting, float, scrollSpeedX) = 0.0f;
  FIELD(Setting, float, scrollSpeedY) = 0.0f;

  // --- state
  // Taken at creation.
  FIELD(State, Ref<Renderer>, cachedRenderer);

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
