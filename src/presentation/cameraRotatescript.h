#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"

namespace engine {

struct Touch;

// The showcase camera: one finger tilts it (vertical drag) and orbits it round the showcased
// object (horizontal drag); left alone it may keep orbiting the way it was last dragged; a
// slider sets the viewing distance. Touches over the interface are the interface's. In the
// scene "PhotoStudio" it moves its parent, elsewhere its own object.
class cameraRotatescript : public Behaviour {
  ENGINE_COMPONENT(cameraRotatescript, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, bool, autoRotate) = false;
  // +1 or -1; follows the sign of every horizontal drag.
  FIELD(Setting, int, autoRotateDirection) = 1;
  FIELD(Setting, bool, limitYaw) = false;
  // Degrees of the pivot's yaw (0 to 360) that a drag may not turn into.
  FIELD(Setting, float, blockedYawMin1) = 0.0f;
  FIELD(Setting, float, blockedYawMax1) = 360.0f;
  FIELD(Setting, float, blockedYawMin2) = 0.0f;
  FIELD(Setting, float, blockedYawMax2) = 360.0f;
  // Pixels: only an upward step is capped.
  FIELD(Setting, float, pitchDeltaMax) = 4.0f;
  // Halved before the first frame outside "PhotoStudio".
  FIELD(Setting, float, pitchSpeed) = 4.0f;
  FIELD(Required, Ref<GameObject>, target);
  // Tilt by orbiting the world origin inside the pitch window instead of turning in place.
  FIELD(Setting, bool, pitchOrbits) = false;
  FIELD(Setting, bool, touchEnabled) = true;
  // Needed when zoomEnabled; the validation says so.
  FIELD(Optional, Ref<Slider>, zoomSlider);
  FIELD(Setting, bool, zoomEnabled) = false;

  // --- state
  FIELD(State, float, pitchDelta) = 0.0f;
  FIELD(State, float, lateralDelta) = 0.0f;
  FIELD(State, Vector2, lastTouchPosition);
  FIELD(State, Vector3, targetPosition);
  FIELD(State, Ref<Transform>, pivot);
  FIELD(State, Vector3, desiredPosition);
  FIELD(State, float, distance) = 4.0f;

  // --- engine hooks
  void Start() override;
  void LateUpdate() override;

  // --- operations
  // Whether the engine's pointer lies on an element of the interface.
  bool IsPointerOverUI() const;

 private:
  void Tilt(const Touch& touch, float frameTime);
  void Orbit(const Touch& touch, float frameTime);
  void Zoom(float frameTime);

  FIELD(State, bool, reportedNoSlider_) = false;

  // --- timed routines
};

}  // namespace engine
