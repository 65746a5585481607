#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Slides a rigid body sideways under a horizontal drag: the drag moves a goal along world
// x, kept within -13..13, and the body glides to it in the physics step; a model can turn
// toward the point ahead of the goal. Steers by the manager's sensitivity and direction.
class NewSwipeController : public Behaviour {
  ENGINE_COMPONENT(NewSwipeController, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, float, swipeGainX) = 30.0f;
  FIELD(Setting, float, swipeGainY) = 30.0f;
  FIELD(Setting, bool, steeringEnabled) = false;
  // Per second.
  FIELD(Setting, float, moveLerpRate) = 4.0f;
  FIELD(Setting, bool, faceMovement) = false;
  // Every physics step the model keeps only its yaw.
  FIELD(Setting, bool, flattenRotation) = false;
  // Needed only with faceMovement or flattenRotation.
  FIELD(Optional, Ref<Transform>, turnedModel);
  // Per second.
  FIELD(Setting, float, turnRate) = 10.0f;
  // World units ahead (+z) of the goal that the model looks at.
  FIELD(Setting, float, lookAhead) = 25.0f;
  FIELD(Required, Ref<Transform>, player);
  FIELD(Setting, bool, horizontalEnabled) = true;
  FIELD(Setting, bool, verticalEnabled) = false;

  // --- state
  // The world position the body glides to; its y and z are the body's own.
  FIELD(State, Vector3, slideTarget);
  FIELD(State, Vector3, startPosition);
  FIELD(State, Quaternion, turnedModelStartRotation);
  // The last moved step in fractions of the screen's width and height.
  FIELD(State, Vector3, swipeDelta);
  FIELD(State, int, horizontalFactor) = 0;
  FIELD(State, int, verticalFactor) = 0;
  // The steering goal; its y moves nothing.
  FIELD(State, Vector2, steerInput);
  FIELD(State, Ref<Rigidbody>, body);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // --- operations

 private:
  // The model that turns, when a switch asks for one; logs once without it.
  Transform* Model();

  FIELD(State, bool, reportedNoManager_) = false;
  FIELD(State, bool, reportedNoModel_) = false;

  // --- timed routines
};

}  // namespace engine
