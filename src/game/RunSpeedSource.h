#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The straight road's controller lives in track/, beside the vehicles and hazards on game/:
// the manager's speed display and the straight road's hazards read its run speed, and its
// vehicle stops it, through this base, found by type.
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
  // Replaces the running speed change with one from `from` to `to` over `duration` seconds;
  // a source without changes of its own takes `to` at once.
  virtual void CallSpeedChange(float /*from*/, float to, float /*duration*/) { runSpeed = to; }

  // --- timed routines
};

}  // namespace engine
