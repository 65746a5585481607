#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

// A minimal road builder: before its first frame it lines up straightTileCount copies of
// one straight tile, 30 units apart from z = 30 on, each passing through its pool on the
// way. Nothing else refers to it.
class PathManager : public Behaviour {
  ENGINE_COMPONENT(PathManager, Behaviour)

 public:
  // Last in, first out (the back is the top).
  using TilePool = std::vector<Ref<GameObject>>;
  static constexpr float kTileSpacing = 30.0f;

  // --- set by the scene
  // Only entry 0 is used.
  FIELD(Required, std::vector<Ref<GameObject>>, straightTileTemplates);
  FIELD(Setting, int, straightTileCount) = 30;

  // --- state
  FIELD(State, TilePool, pool);

  // --- engine hooks
  void Start() override;

  // --- operations
  void CreateTiles(int count);
  void SpawnTile(int index);
  TilePool& CanyonStraightTiles() { return pool; }
  // The game's setter leaves the pool as it is.
  void SetCanyonStraightTiles(const TilePool&) {}

  // --- timed routines
};

}  // namespace engine
