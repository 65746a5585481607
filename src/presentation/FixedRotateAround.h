#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Orbits a centre about the world vertical by the engine's frame time, optionally riding a
// sine of amplitude 1 round its start height. Never puts its pose back.
class FixedRotateAround : public Behaviour {
  ENGINE_COMPONENT(FixedRotateAround, Behaviour)

 public:
  // --- set by the scene
  // The orbit centre.
  FIELD(Required, Ref<Transform>, target);
  // Degrees per second.
  FIELD(Setting, float, rotationSpeed) = 0.0f;
  FIELD(Setting, bool, verticalWave) = false;
  // Radians of phase per second.
  FIELD(Setting, float, waveSpeed) = 0.2f;
  FIELD(Setting, float, wavePhase) = 0.0f;

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);
  // World height at creation.
  FIELD(State, float, startHeight) = 0.0f;

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
