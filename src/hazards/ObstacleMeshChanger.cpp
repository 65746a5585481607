#include "hazards/ObstacleMeshChanger.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"

namespace engine {

void ObstacleMeshChanger::Awake() {
  meshFilter = GetComponent<MeshFilter>();
  if (!meshFilter) Debug::LogWarning("ObstacleMeshChanger: no MeshFilter on " + name() + "; its mesh never changes");
}

void ObstacleMeshChanger::OnEnable() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    if (!reportedNoManager_) {
      reportedNoManager_ = true;
      Debug::LogWarning("ObstacleMeshChanger: no game manager; " + name() + " keeps its mesh");
    }
    return;
  }
  levelIndex = manager->isInfinite ? manager->infiniteStage : manager->gameLevel;
  const std::vector<std::shared_ptr<Mesh>>* list = nullptr;
  switch (obstacleType) {
    case ObstacleKind::StaticBarrel: list = &manager->staticBarrelMeshes; break;
    case ObstacleKind::RotatingCrate: list = &manager->rotatingCrateMeshes; break;
    case ObstacleKind::RotatingBarrel: list = &manager->rotatingBarrelMeshes; break;
    case ObstacleKind::Sentinel: list = &manager->sentinelMeshes; break;
    default: return;
  }
  meshCount = static_cast<int>(list->size());
  if (meshCount == 0) {
    // The fold would look for an index for ever: the obstacle keeps the mesh it has.
    if (!reportedEmpty_) {
      reportedEmpty_ = true;
      Debug::LogWarning("ObstacleMeshChanger: the manager's mesh list for " + name() + " is empty; it keeps its mesh");
    }
    return;
  }
  if (meshFilter) meshFilter->mesh = (*list)[static_cast<std::size_t>(GetMesh(levelIndex))];
}

int ObstacleMeshChanger::GetMesh(int index) const {
  if (meshCount <= 0) return 0;
  // Adding the count and taking it away again, then on while the index is past the list,
  // is the index modulo the count; a negative index ends below 0 and becomes 0.
  if (index < 0) return 0;
  return static_cast<int>(static_cast<std::int64_t>(index) % meshCount);
}

}  // namespace engine
