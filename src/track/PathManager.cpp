/*
 * Lays a fixed row of straight tiles once at start, taking each copy through a pool before it is
 * placed and shown.
 */
#include "track/PathManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

void PathManager::Start() { CreateTiles(straightTileCount); }

void PathManager::CreateTiles(int count) {
  const GameObject* tileTemplate = straightTileTemplates.empty() ? nullptr : straightTileTemplates.front().get();
  if (!tileTemplate) {
    Debug::LogWarning("PathManager: no straight tile template on " + name() + "; no tiles are laid");
    return;
  }
  // Counting from 1 puts the first tile at z = 30 and, with a count of 30, the last at z = 900.
  // SpawnTile takes the copy just pushed, as the pool's back is its top.
  for (int i = 1; i <= count; ++i) {
    GameObject* copy = world().Instantiate(*tileTemplate);
    pool.push_back(copy);
    copy->SetActive(false);
    SpawnTile(i);
  }
}

void PathManager::SpawnTile(int index) {
  if (pool.empty()) {
    Debug::LogWarning("PathManager: no tile left to lay at " + std::to_string(index));
    return;
  }
  const Ref<GameObject> tile = pool.back();
  pool.pop_back();
  if (!tile) return;
  tile->transform()->SetPosition(Vector3(0.0f, 0.0f, kTileSpacing * static_cast<float>(index)));
  tile->SetActive(true);
}

}  // namespace engine
