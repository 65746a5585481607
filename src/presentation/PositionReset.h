#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Back at its creation-time world position whenever it is switched off; a prop under a
// parent that has moved meanwhile lands where the world position says, not where it stood.
class PositionReset : public Behaviour {
  ENGINE_COMPONENT(PositionReset, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene

  // --- state
  FIELD(State, Vector3, startPosition);

  // --- engine hooks
  void Awake() override;
  void OnDisable() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
