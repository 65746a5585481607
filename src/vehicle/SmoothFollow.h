#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "vehicle/HoverStartSource.h"

namespace engine {

// The game camera behind the turning road's vehicle: a set horizontal distance behind the
// target, turned smoothly to its heading, at an eased height, looking at it. Follows in
// the physics step, or every frame (with an absolute height) when followInFixedStep is off.
class SmoothFollow : public Behaviour {
  ENGINE_COMPONENT(SmoothFollow, target, cachedTransform, playerScript)

 public:
  Ref<Transform> target;
  float distance = 10.0f;  // animated by the vehicle
  // Physics-step mode: initialHeight until the linked hover body has started.
  bool variableHeight = false;
  float initialHeight = 5.0f;
  float height = 5.0f;
  float heightOffset = 0.0f;
  // Frame mode: the world height the camera eases to, whatever the target's height.
  float fixedHeight = 0.0f;
  float rotationDamping = 0.0f;
  float heightDamping = 0.0f;
  Ref<Transform> cachedTransform;
  // Nothing in the game links one; without it variableHeight uses height.
  Ref<HoverStartSource> playerScript;
  bool followInFixedStep = true;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  // The yaw eased towards the target's, by the fixed step in both modes.
  float EasedYaw() const;
  void PlaceAndLook(float yaw, float y);

  bool reportedNoManager_ = false;
};

}  // namespace engine
