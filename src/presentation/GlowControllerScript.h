#pragma once

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Pulses the colour of its renderer's shared material between two colours by the engine's
// clock, or fades it once to a glow colour, 0.025 a frame whatever the frame time. Every
// object drawn with that material changes with it.
class GlowControllerScript : public Behaviour {
  ENGINE_COMPONENT(GlowControllerScript, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, bool, fadeOnce) = false;
  // In fade mode replaced before the first frame by the material's own colour, which a
  // disable puts back.
  FIELD(Setting, Color, baseColor);
  FIELD(Setting, Color, glowColor);
  FIELD(Setting, Color, fadeFromColor);

  // --- state
  // Kept across a disable: a fade runs at most once per lifetime.
  FIELD(State, float, fadeProgress) = 0.0f;
  FIELD(State, Ref<Renderer>, cachedRenderer);
  FIELD(State, Color, currentColor) = Color(0.0f, 0.0f, 0.0f, 0.0f);

  // --- engine hooks
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // --- operations

 private:
  // Null before the first frame, and without a renderer or material.
  Material* SharedMaterial() const;

  // --- timed routines
};

}  // namespace engine
