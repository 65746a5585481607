/*
 * Keeps a pool of hidden road tiles and chains them end to end. Awake fills the pool once;
 * OnEnable restarts the chain at the start tile through Prewarm, which calls SpawnTile repeatedly.
 * Later SpawnTile calls come from tiles that retire while a level runs. Showing a tile runs its
 * own setup, which reads the counters kept here and moves the exit the next tile attaches to.
 */
#include "track/TurnTileController.h"

#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

namespace {
Ref<TurnTileController> keptInstance;
}  // namespace

TurnTileController* TurnTileController::Instance() {
  if (TurnTileController* kept = keptInstance.get()) return kept;
  // The road always lives in the manager's scene; that is where the lookup goes.
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) return nullptr;
  keptInstance = manager->world().FindObjectOfType<TurnTileController>();
  return keptInstance.get();
}

void TurnTileController::Awake() {
  CreateTiles(poolSize);
  activeTileCount = 0;
}

void TurnTileController::CreateTiles(int count) {
  GameObject* tileTemplate = tileTemplates.empty() ? nullptr : tileTemplates[0].get();
  if (!tileTemplate) {
    Debug::LogWarning("TurnTileController: no tile template at tileTemplates[0] on " + name() +
                      "; the road has no tiles");
    return;
  }
  for (int i = 0; i < count; ++i) {
    // Without a parent: the tiles live outside the gameplay root, which is switched at every run start.
    GameObject* copy = world().Instantiate(*tileTemplate);
    pool_.push_back(copy);
    copy->SetActive(false);
  }
}

void TurnTileController::OnEnable() {
  headingSum = 0;
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    Debug::LogWarning("TurnTileController: no game manager; no road is laid");
    return;
  }
  // A resumed run keeps its chain: lastTile is untouched, so the next spawn continues from it.
  if (manager->resumedRun) return;
  if (startTile) startTile->SetActive(true);
  Prewarm();
}

void TurnTileController::Prewarm() {
  lastTile = startTile;
  for (int i = 0; i < initialTileCount; ++i) SpawnTile();
}

void TurnTileController::SpawnTile() {
  if (pool_.empty()) {
    if (!reportedEmptyPool_) {
      Debug::LogWarning("TurnTileController: the tile pool is empty (poolSize " + std::to_string(poolSize) +
                        ", initialTileCount " + std::to_string(initialTileCount) + "); no tile is laid");
      reportedEmptyPool_ = true;
    }
    return;
  }
  // Checked before the pool is popped, so a missing exit costs no tile.
  Transform* attach = lastTile && lastTile->transform()->childCount() > 0 ? lastTile->transform()->GetChild(0) : nullptr;
  if (!attach) {
    Debug::LogWarning("TurnTileController: the last tile has no exit point at child 0; no tile is laid");
    return;
  }

  CasualGameManager* manager = CasualGameManager::Instance();
  if (manager && manager->tileCount == initialTileCount + 1 && startTile) startTile->SetActive(false);
  attachPoint = attach;
  // A retiring pooled tile is pushed before it asks for a spawn, so that same copy comes off the
  // back and is laid again.
  spawnedTile = pool_.back();
  pool_.pop_back();
  if (!spawnedTile) {
    Debug::LogWarning("TurnTileController: a pooled tile no longer exists; no tile is laid");
    return;
  }
  reportedEmptyPool_ = false;
  // Raised before the tile is shown because its setup reads it: the first tile of a fresh road
  // sees 1 and stays straight, the second sees 2 and draws a shape.
  activeTileCount += 1;

  Transform* tile = spawnedTile->transform();
  tile->SetPosition(attach->position());
  tile->SetRotation(attach->rotation());
  // The tile draws its shape here and moves its own exit onto the end of that shape.
  spawnedTile->SetActive(true);
  lastTile = spawnedTile;
}

}  // namespace engine
