#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Moves an interface element to a fixed offset on screens at least twice as tall as wide.
class UiScaler : public Behaviour {
  ENGINE_COMPONENT(UiScaler, layoutTransform)

 public:
  // Its own transform, taken at creation.
  Ref<Transform> layoutTransform;
  float tallScreenOffsetY = -65.0f;
  // Its local position at creation.
  Vector3 startPosition;

  void Awake() override;
  void OnEnable() override;

 private:
  void ApplyScreenOffset();
};

}  // namespace engine
