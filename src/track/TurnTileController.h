#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Owns the turning road: a fixed pool of hidden tile copies, laid one after the other
// at the exit of the last tile, starting from the scene's start tile. Each tile decides
// its own shape and content when shown; the controller keeps the two counters those
// decisions read. Sits under the gameplay root, so its enable steps run at every run start.
class TurnTileController : public Behaviour {
  ENGINE_COMPONENT(TurnTileController, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, int, poolSize) = 10;
  // Tiles laid by Prewarm; also the number kept on the road.
  FIELD(Setting, int, initialTileCount) = 8;
  // Only entry 0 is used: the turn tile template "TurnBackGround1", kept inactive.
  FIELD(Required, std::vector<Ref<GameObject>>, tileTemplates);
  // The fixed first link of the chain; its child 0 is where the first tile goes.
  FIELD(Required, Ref<GameObject>, startTile);

  // --- state
  // Tiles out of the pool and not yet given back.
  FIELD(State, int, activeTileCount) = 0;
  FIELD(State, Ref<GameObject>, lastTile);
  FIELD(State, Ref<Transform>, attachPoint);
  // Degrees: the heading changes of the tiles laid and not given back since the last enable.
  FIELD(State, int, headingSum) = 0;

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations
  // Finds the scene's controller by type on first use, and again once it is gone.
  static TurnTileController* Instance();
  // The pool, last in first out (the back is the top).
  std::vector<Ref<GameObject>>& Level1background() { return pool_; }
  void SetLevel1background(std::vector<Ref<GameObject>> pool) { pool_ = std::move(pool); }
  void CreateTiles(int count);
  // Starts a new chain at the start tile and lays initialTileCount tiles.
  void Prewarm();
  // Takes one tile from the pool and lays it at the end of the chain.
  void SpawnTile();

 private:
  FIELD(State, Ref<GameObject>, spawnedTile);
  FIELD(State, std::vector<Ref<GameObject>>, pool_);
  // One log line per shortage, not one per spawn.
  FIELD(State, bool, reportedEmptyPool_) = false;

  // --- timed routines
};

}  // namespace engine
