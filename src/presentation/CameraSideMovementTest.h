#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

// The side camera: slides sideways in its parent's space after the turning vehicle's lean
// (a lean of 60 degrees draws it toward x = 10 with the default divisor), by the manager's
// clamped frame step. Back at its creation local position whenever enabled.
class CameraSideMovementTest : public Behaviour {
  ENGINE_COMPONENT(CameraSideMovementTest, Behaviour)

 public:
  // --- set by the scene
  // The vehicle, carrying turnPlayerScript.
  FIELD(Required, Ref<GameObject>, player);
  // Easing factor per second of clamped frame step.
  FIELD(Setting, float, followSpeed) = 2.0f;
  // The lean in degrees over this is the sideways offset; never 0.
  FIELD(Setting, float, leanDivisor) = 6.0f;

  // --- state
  // Taken from player at creation.
  FIELD(State, Ref<turnPlayerScript>, playerScript);
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, Vector3, initialLocalPosition);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // --- operations

 private:
  FIELD(State, bool, reportedStill_) = false;

  // --- timed routines
};

}  // namespace engine
