#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Turns an object under the finger: a vertical drag tilts it about its own x axis (in
// place, or orbiting the world origin inside a pitch window), a horizontal drag turns it
// about the world's vertical through the origin. Steps by the engine's frame time.
class NewRotateAroundController : public Behaviour {
  ENGINE_COMPONENT(NewRotateAroundController, Behaviour)

 public:
  // --- set by the scene
  FIELD(Required, Ref<Transform>, player);
  // Tilt by orbiting the world origin, inside the pitch window, instead of in place.
  FIELD(Setting, bool, pitchOrbits) = false;
  // Horizontal drags turn nothing.
  FIELD(Setting, bool, limitYaw) = false;
  FIELD(Setting, float, pitchSpeed) = 1.0f;

  // --- state
  // Screen position (z = 0) of the last began, moved or ended touch.
  FIELD(State, Vector3, lastTouchPosition);
  // The last drag steps, pixels.
  FIELD(State, float, pitchDelta) = 0.0f;
  FIELD(State, float, lateralDelta) = 0.0f;

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

 private:
  void Tilt(float touchY, float dt);
  void Turn(float touchX, float dt);

  // --- timed routines
};

}  // namespace engine
