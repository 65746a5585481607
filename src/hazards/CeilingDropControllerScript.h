#pragma once

#include <vector>

#include "hazards/CeilingDropScript.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

// A group of falling blocks: each child of the group holds one block as its first child.
// Every time the group is switched on it arms a random choice of its blocks, drawn from
// the engine's unseeded numbers, so the choice differs from play to play.
class CeilingDropControllerScript : public Behaviour {
  ENGINE_COMPONENT(CeilingDropControllerScript, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // One entry per child of the group, in child order; null where a child holds no block.
  FIELD(State, std::vector<Ref<CeilingDropScript>>, drops);
  FIELD(State, int, dropCount) = 0;
  FIELD(State, Ref<GameObject>, cachedTransform);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
