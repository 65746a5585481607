#pragma once

#include "platform/scene/Behaviour.h"
#include "track/TurnTileScript.h"

namespace engine {

class Collider;

// On the trigger volume at the entry of a turning-road tile (a direct child of the tile
// root): the vehicle entering it starts the tile's retirement.
class PushTileActivator : public Behaviour {
  ENGINE_COMPONENT(PushTileActivator, Behaviour)

 public:
  // --- set by the scene

  // --- state
  FIELD(State, Ref<TurnTileScript>, turnTile);

  // --- engine hooks
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
