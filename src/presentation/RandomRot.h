#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Turns further about its up axis by a random 40 to 319 degrees on every enable.
class RandomRot : public Behaviour {
  ENGINE_COMPONENT(RandomRot, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
