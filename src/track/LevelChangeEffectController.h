#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "track/CameraAnchorRig.h"

namespace engine {

class Collider;

// The straight road's theme trigger: when the tile of background level N (1 to 10) enters
// its volume, it requests anchor N of the camera rig and sets the x scale of one object,
// wider for level 2. It knows the tiles by the names of their copies.
class LevelChangeEffectController : public Behaviour {
  ENGINE_COMPONENT(LevelChangeEffectController, Behaviour)

 public:
  static constexpr int kWideLevel = 2;

  // --- set by the scene
  // Carries the rig (cameraPositionChange).
  FIELD(Required, Ref<GameObject>, cameraRig);
  // Its local x scale follows the entered level.
  FIELD(Required, Ref<Transform>, scaledTransform);
  FIELD(Setting, float, defaultScaleX) = 1.0f;
  FIELD(Setting, float, level2ScaleX) = 1.0f;

  // --- state
  // Taken from cameraRig at creation.
  FIELD(State, Ref<CameraAnchorRig>, cameraPositionChanger);

  // --- engine hooks
  bool receivesFrameHooks() const override { return false; }
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
