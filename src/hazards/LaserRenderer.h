#pragma once

#include "platform/render/LineRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Draws a line 0.2 wide between two scene objects with its own line renderer and keeps its
// ends on them every frame.
class LaserRenderer : public Behaviour {
  ENGINE_COMPONENT(LaserRenderer, Behaviour)

 public:
  // --- set by the scene
  FIELD(Required, Ref<Transform>, startPoint);
  FIELD(Required, Ref<Transform>, endPoint);

  // --- state
  FIELD(State, Ref<LineRenderer>, line);

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

 private:
  void PlaceEnds();

  FIELD(State, bool, reportedMissing_) = false;

  // --- timed routines
};

}  // namespace engine
