#pragma once

#include <functional>

#include "game/SeededRandom.h"
#include "support/TurnRoadScene.h"

namespace enginetest {

// Lays one tile at the far end as the tile counted `number` (the manager's count is set
// just before its shape draw) and returns it.
inline engine::TurnTileScript* LayTile(TurnRoadScene& scene, int number) {
  scene.manager->tileCount = number - 1;
  scene.controller->SpawnTile();
  return scene.controller->lastTile->GetComponent<engine::TurnTileScript>();
}

// Gives the tile back without laying another.
inline void Retire(TurnRoadScene& scene, engine::TurnTileScript* tile) {
  const bool running = scene.manager->levelRunning;
  scene.manager->levelRunning = false;
  tile->ReturnToPool();
  scene.manager->levelRunning = running;
}

// Spends draws of a generator until its next NextInRange(min, max) satisfies `wanted`.
inline bool ArrangeNextDraw(SeededRandom& random, int min, int max, const std::function<bool(int)>& wanted) {
  for (int i = 0; i < 1000; ++i) {
    SeededRandom peek = random;
    if (wanted(peek.NextInRange(min, max))) return true;
    random.NextInRange(min, max);
  }
  return false;
}

}  // namespace enginetest
