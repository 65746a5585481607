#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Turns its object toward the scene object named targetName (found once, at creation),
// by the engine's frame time. Back at its creation local rotation whenever enabled.
class SimpleLookAtScript : public Behaviour {
  ENGINE_COMPONENT(SimpleLookAtScript, Behaviour)

 public:
  // --- set by the scene
  // An active object of that name must exist when this is created.
  FIELD(Setting, std::string, targetName);
  // Per second.
  FIELD(Setting, float, turnSpeed) = 1.0f;

  // --- state
  // Found by targetName at creation.
  FIELD(State, Ref<Transform>, target);
  FIELD(State, Ref<Transform>, cachedTransform);
  // Local, at creation.
  FIELD(State, Quaternion, initialRotation);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
