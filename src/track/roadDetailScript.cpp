#include "track/roadDetailScript.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"

namespace engine {

void roadDetailScript::Awake() {
  meshFilter = GetComponent<MeshFilter>();
  if (!meshFilter) Debug::LogWarning("roadDetailScript: no MeshFilter on " + name() + "; it draws but shows nothing");
}

void roadDetailScript::OnEnable() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    Debug::LogWarning("roadDetailScript: no game manager; " + name() + " keeps its mesh");
    return;
  }
  // Drawn even without a mesh filter: the details after this one must get the same draws.
  const int variation = manager->GetRoadVariation(0, kVariations);
  const std::shared_ptr<Mesh>& mesh =
      variation > kLastCurrentDraw ? manager->nextRoadDetailMesh : manager->currentRoadDetailMesh;
  // The manager reports a list it lacks at creation; the detail keeps its mesh then.
  if (meshFilter && mesh) meshFilter->mesh = mesh;
}

}  // namespace engine
