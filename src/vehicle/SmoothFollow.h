#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "vehicle/HoverStartSource.h"

namespace engine {

// The game camera behind the turning road's vehicle: a set horizontal distance behind the
// target, turned smoothly to its heading, at an eased height, looking at it. Follows in
// the physics step, or every frame (with an absolute height) when followInFixedStep is off.
class SmoothFollow : public Behaviour {
  ENGINE_COMPONENT(SmoothFollow, Behaviour)

 public:
  // --- set by the scene
  FIELD(Required, Ref<Transform>, target);
  FIELD(Setting, float, distance) = 10.0f;  // animated by the vehicle
  // Physics-step mode: initialHeight until the linked hover body has started.
  FIELD(Setting, bool, variableHeight) = false;
  FIELD(Setting, float, initialHeight) = 5.0f;
  FIELD(Setting, float, height) = 5.0f;
  // Frame mode: the world height the camera eases to, whatever the target's height.
  FIELD(Setting, float, fixedHeight) = 0.0f;
  FIELD(Setting, float, rotationDamping) = 0.0f;
  FIELD(Setting, float, heightDamping) = 0.0f;
  // Nothing in the game links one; without it variableHeight uses height.
  FIELD(Optional, Ref<HoverStartSource>, playerScript);
  FIELD(Setting, bool, followInFixedStep) = true;

  // --- state
  FIELD(State, float, heightOffset) = 0.0f;
  FIELD(State, Ref<Transform>, cachedTransform);

  // --- engine hooks
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  // --- operations

 private:
  // The yaw eased towards the target's, by the fixed step in both modes.
  float EasedYaw() const;
  void PlaceAndLook(float yaw, float y);

  FIELD(State, bool, reportedNoManager_) = false;

  // --- timed routines
};

}  // namespace engine
