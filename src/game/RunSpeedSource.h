#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The straight road's controller lives in track/, which builds on game/; the manager's
// speed display and the straight road's hazards read the controller's run speed through
// this base, found by type.
class RunSpeedSource : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(RunSpeedSource, Behaviour)

 public:
  // --- set by the scene

  // --- state
  FIELD(State, float, runSpeed) = 0.0f;

  // --- engine hooks

  // --- operations
  // The one source of the manager's scene, found by type on first use and again once it
  // is gone; null without a manager or without a straight road.
  static RunSpeedSource* Instance();

  // --- timed routines
};

}  // namespace engine
