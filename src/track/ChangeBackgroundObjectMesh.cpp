/*
 * Gives a scenery object one of the two background meshes the game manager holds, choosing anew on
 * each enable; the mesh goes into the filter that was looked up at creation.
 */
#include "track/ChangeBackgroundObjectMesh.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"

namespace engine {

void ChangeBackgroundObjectMesh::Awake() {
  meshFilter = GetComponent<MeshFilter>();
  if (!meshFilter) Debug::LogWarning("ChangeBackgroundObjectMesh: no MeshFilter on " + name() + "; it shows nothing");
}

void ChangeBackgroundObjectMesh::OnEnable() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager || !meshFilter) {
    if (!manager) Debug::LogWarning("ChangeBackgroundObjectMesh: no game manager; " + name() + " keeps its mesh");
    return;
  }
  // Both conditions count: with isInfinite still set but the gameplay root inactive, the level's
  // mesh is chosen.
  const bool inEndlessRun = manager->isInfinite && manager->gameplayRoot && manager->gameplayRoot->activeInHierarchy();
  const std::shared_ptr<Mesh>& mesh = inEndlessRun ? manager->infiniteBackgroundMesh : manager->currentBackgroundMesh;
  // The manager reports a list it lacks at creation; the object keeps its mesh then.
  if (mesh) meshFilter->mesh = mesh;
}

}  // namespace engine
