#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Moves an interface element to a fixed offset on screens at least twice as tall as wide.
class UiScaler : public Behaviour {
  ENGINE_COMPONENT(UiScaler, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, float, tallScreenOffsetY) = -65.0f;

  // --- state
  // Its own transform, taken at creation.
  FIELD(State, Ref<Transform>, layoutTransform);
  // Its local position at creation.
  FIELD(State, Vector3, startPosition);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations

 private:
  void ApplyScreenOffset();

  // --- timed routines
};

}  // namespace engine
