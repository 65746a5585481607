#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Holds its first child's object, taken at creation; nothing more.
class ObstacleSpawnerScript : public Behaviour {
  ENGINE_COMPONENT(ObstacleSpawnerScript, Behaviour)

 public:
  // --- set by the scene

  // --- state
  FIELD(State, Ref<GameObject>, childObject);

  // --- engine hooks
  void Awake() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
