#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Publishes the world bend every frame as the global shader values "_BendAmount" (x, y,
// 0, 0), "_BendOrigin" (the origin's world position, 0) and "_BendFalloff", which every
// shader of the world reads.
class CurveController : public Behaviour {
  ENGINE_COMPONENT(CurveController, Behaviour)

 public:
  // --- set by the scene
  // Its world position is the bend origin.
  FIELD(Required, Ref<Transform>, bendOrigin);
  // The two components of the bend amount.
  FIELD(Setting, float, x) = 0.0f;
  FIELD(Setting, float, y) = 0.0f;
  FIELD(Setting, float, falloff) = 0.0f;

  // --- state
  // (x, y) as last published.
  FIELD(State, Vector2, bendAmount);
  FIELD(State, int, bendAmountId) = -1;
  FIELD(State, int, bendOriginId) = -1;
  FIELD(State, int, bendFalloffId) = -1;

  // --- engine hooks
  void Start() override;
  void Update() override;

  // --- operations

 private:
  FIELD(State, bool, reportedNoOrigin_) = false;

  // --- timed routines
};

}  // namespace engine
