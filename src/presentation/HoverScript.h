#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Drifts its local position by small sine samples every physics step, on the real time since
// start; the samples add up, so the drift grows with the physics rate. Its local height is
// set before the first frame: random, or the height its creator handed it.
class HoverScript : public Behaviour {
  ENGINE_COMPONENT(HoverScript, Behaviour)

 public:
  // --- set by the scene
  // Radians per second.
  FIELD(Setting, float, speed) = 1.0f;
  // Drift added per physics step at the sine's peak.
  FIELD(Setting, float, amplitude) = 0.0003f;
  FIELD(Setting, bool, animate) = true;
  // On: -20 to 20 at random; off: `height`.
  FIELD(Setting, bool, randomHeight) = true;
  // Local height; an ObstacleCreator writes it into its copies.
  FIELD(Setting, float, height) = 0.0f;
  FIELD(Setting, bool, waveVertically) = true;
  FIELD(Setting, bool, swaySideways) = true;

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);
  // The local position being built up.
  FIELD(State, Vector3, hoverPosition);

  // --- engine hooks
  void Start() override;
  void FixedUpdate() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
