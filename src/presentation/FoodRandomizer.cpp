/*
 * Start checks that there are meshes and a holder to receive one before it draws, so a failed
 * check uses up no random number.
 */
#include "presentation/FoodRandomizer.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/MeshFilter.h"
#include "platform/world/World.h"

namespace engine {

void FoodRandomizer::Start() {
  // Short of either, the child keeps the mesh it has.
  if (meshes.empty()) {
    Debug::LogWarning("FoodRandomizer: no meshes on " + name() + "; its child keeps its mesh");
    return;
  }
  Transform* child = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  MeshFilter* holder = child ? child->GetComponent<MeshFilter>() : nullptr;
  if (!holder) {
    Debug::LogWarning("FoodRandomizer: " + name() + " has no first child with a MeshFilter; nothing changes");
    return;
  }
  // Relies on Range leaving out its upper bound: three meshes give Range(0, 3), and the valid
  // indices are 0 to 2.
  holder->mesh = meshes[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(meshes.size())))];
}

}  // namespace engine
