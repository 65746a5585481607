#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The camera rig that eases to one of its anchors lives in presentation/, above the road:
// the road's theme trigger requests an anchor through this base, found on the rig object.
class CameraAnchorRig : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(CameraAnchorRig, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // The requested anchor; a change starts a transition at the rig's next frame.
  FIELD(State, int, positionIndex) = 0;

  // --- engine hooks

  // --- operations

  // --- timed routines
};

}  // namespace engine
