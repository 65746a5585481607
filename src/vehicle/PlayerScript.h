#pragma once

#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"
#include "vehicle/HoverStartSource.h"

namespace engine {

// The hover body, on the scene object named "Player" with a rigid body: pushed upward
// every physics step while the thrust button is held. Each press gives its model (the
// first child) a random pitch and roll for one second; from the first thrust on the
// model eases toward its start rotation plus that wobble.
class PlayerScript : public HoverStartSource {
  ENGINE_COMPONENT(PlayerScript, HoverStartSource)

 public:
  // --- set by the scene
  // Upward, every physics step while thrusting.
  FIELD(Setting, float, thrustForce) = 300.0f;
  // Degrees.
  FIELD(Setting, float, maxWobbleRoll) = 3.0f;
  FIELD(Setting, float, maxWobblePitch) = 2.0f;

  // --- state
  // The first child.
  FIELD(State, Ref<Transform>, model);
  FIELD(State, Ref<Rigidbody>, body);
  // The thruster effect plays.
  FIELD(State, bool, thrusterOn) = false;
  // A press asks for a new wobble.
  FIELD(State, bool, wobbleRequest) = false;
  // The model's local rotation at creation.
  FIELD(State, Quaternion, modelStartRotation);
  // Degrees; the pitch applies twice over.
  FIELD(State, float, wobblePitch) = 0.0f;
  FIELD(State, float, wobbleRoll) = 0.0f;
  // The thrust button is held.
  FIELD(State, bool, thrusting) = false;

  // --- engine hooks
  void Awake() override;
  void FixedUpdate() override;

  // --- operations

 private:
  // --- timed routines
  // Its first step runs at once and clears the request, so a press starts one.
  Routine WobbleRoutine();
};

}  // namespace engine
