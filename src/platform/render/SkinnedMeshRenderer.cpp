/*
 * Reads and writes blend-shape weights, with InRange guarding both against the current mesh's
 * shape count. The weights belong to the renderer and stay when sharedMesh is replaced.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

bool SkinnedMeshRenderer::InRange(int index) const {
  // Without a mesh the count is 0, so every index is out of range.
  const int count = sharedMesh ? sharedMesh->blendShapeCount : 0;
  if (index >= 0 && index < count) return true;
  if (!warned_) {
    // Reads warn too; components are never const objects, so the flag may change here.
    const_cast<SkinnedMeshRenderer*>(this)->warned_ = true;
    Debug::LogWarning("SkinnedMeshRenderer on " + (gameObject() ? name() : std::string("?")) + ": blend shape " +
                      std::to_string(index) + " out of range (mesh has " + std::to_string(count) + ")");
  }
  return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!InRange(index)) return;
  const auto i = static_cast<std::size_t>(index);
  // Storage grows on first use: writing index 3 into an empty list makes four weights, the first
  // three 0. Reads past the end therefore also give 0.
  if (weights_.size() <= i) weights_.resize(i + 1, 0.0f);
  weights_[i] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!InRange(index)) return 0.0f;
  const auto i = static_cast<std::size_t>(index);
  return i < weights_.size() ? weights_[i] : 0.0f;
}

}  // namespace engine
