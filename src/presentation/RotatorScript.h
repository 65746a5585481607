#pragma once

#include "platform/math/KeptTurn.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Spins in its own axes by the manager's clamped frame step, the turn about each local axis
// weighted; by default 75 degrees a second about its up axis, in the negative sense.
class RotatorScript : public Behaviour {
  ENGINE_COMPONENT(RotatorScript, Behaviour)

 public:
  // --- set by the scene
  // A start turn of the weights times random values from 0 to 1: at most a degree per axis
  // at weights of 1.
  FIELD(Setting, bool, randomStartRotation) = false;
  // Degrees per second.
  FIELD(Setting, float, speed) = 75.0f;
  // On: the speed is drawn from minSpeed to maxSpeed before the first frame.
  FIELD(Setting, bool, randomSpeed) = false;
  FIELD(Setting, float, minSpeed) = 0.0f;
  FIELD(Setting, float, maxSpeed) = 0.0f;
  // Weights of the spin about the local x, y and z axes.
  FIELD(Setting, float, axisX) = 0.0f;
  FIELD(Setting, float, axisY) = 1.0f;
  FIELD(Setting, float, axisZ) = 0.0f;

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);

  // --- engine hooks
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- operations

 private:
  FIELD(State, bool, reportedNoManager_) = false;
  // The turn of one frame.
  FIELD(State, KeptTurn, turn_);

  // --- timed routines
};

}  // namespace engine
