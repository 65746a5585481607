#pragma once

#include "platform/math/KeptTurn.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Bobs up and down by `range` round its start height on the manager's game clock and spins
// about its up axis by the clamped frame step; a slow bob spins fast, a fast one hardly.
// Never puts its pose back.
class PingPong : public Behaviour {
  ENGINE_COMPONENT(PingPong, Behaviour)

 public:
  // --- set by the scene
  // Height of the motion, centred on the start height; 0 holds the prop there.
  FIELD(Setting, float, range) = 10.0f;

  // --- state
  FIELD(State, Ref<Transform>, cachedTransform);
  // World position at creation.
  FIELD(State, Vector3, startPosition);
  // -1 or 1 after creation: -1 mirrors the motion about the start height.
  FIELD(State, int, direction) = 1;
  // Drawn at creation, 0 to 3.
  FIELD(State, float, speed) = 0.0f;
  // Degrees per second, (3 - speed) * 10 with a random sign.
  FIELD(State, float, spinSpeed) = 0.0f;

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

 private:
  FIELD(State, bool, reportedNoManager_) = false;
  // The turn of one frame's spin.
  FIELD(State, KeptTurn, spinTurn_);

  // --- timed routines
};

}  // namespace engine
