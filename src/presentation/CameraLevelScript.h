#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Fits the field of view of the camera on its object to the screen's aspect once, at
// creation: taller screens see wider, from 55 to 72 degrees. A later change of the screen
// is not followed.
class CameraLevelScript : public Behaviour {
  ENGINE_COMPONENT(CameraLevelScript, Behaviour)

 public:
  static constexpr float kNarrowest = 55.0f;
  static constexpr float kWidest = 72.0f;

  // --- set by the scene

  // --- state
  // On its own object, taken at creation.
  FIELD(State, Ref<Camera>, levelCamera);

  // --- engine hooks
  bool receivesFrameHooks() const override { return false; }
  void Awake() override;

  // --- operations
  // The fit for a screen of width x height pixels; `current` for a screen of no width.
  static float FittedFieldOfView(int width, int height, float current);

 private:
  void FitFieldOfView();

  // --- timed routines
};

}  // namespace engine
