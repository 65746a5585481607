#include "hazards/CeilingDropControllerScript.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"
#include "platform/world/World.h"

namespace engine {

void CeilingDropControllerScript::Awake() {
  cachedTransform = gameObject();
  dropCount = transform()->childCount();
  drops.clear();
  for (int i = 0; i < dropCount; ++i) {
    const Transform* holder = transform()->GetChild(i);
    CeilingDropScript* block =
        holder->childCount() > 0 ? holder->GetChild(0)->GetComponent<CeilingDropScript>() : nullptr;
    if (!block) {
      Debug::LogWarning("CeilingDropControllerScript: child " + std::to_string(i) + " of " + name() +
                        " holds no falling block; it is skipped");
    }
    drops.push_back(block);
  }
  if (dropCount < 2) {
    Debug::LogWarning("CeilingDropControllerScript: " + name() + " has " + std::to_string(dropCount) +
                      " blocks, at least 2 expected");
  }
}

void CeilingDropControllerScript::OnEnable() {
  Debug::Log("Enabled");
  if (drops.empty()) return;
  Random& random = world().random();
  // The bound is drawn afresh before every pass, the first included; with fewer than three
  // blocks it is always 1. The same block may be drawn twice.
  for (int i = 0;; ++i) {
    const int bound = random.Range(0, dropCount - 2) + 1;
    if (i >= bound) break;
    const int k = random.Range(0, dropCount);
    if (CeilingDropScript* block = drops[static_cast<std::size_t>(k)].get()) block->armed = true;
  }
}

}  // namespace engine
