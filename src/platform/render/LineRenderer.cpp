/*
 * Keeps the points of a line, checking each index against the current count before it touches the
 * vector.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // The sign is tested before the cast, because a negative int would turn into a huge unsigned
  // size.
  positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("LineRenderer::SetPosition: index " + std::to_string(index) + " out of range (" +
                      std::to_string(positionCount()) + " points)");
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Index 2 on a two-point line already fails, as valid indices run from 0 to 1.
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("LineRenderer::GetPosition: index " + std::to_string(index) + " out of range (" +
                      std::to_string(positionCount()) + " points)");
    return Vector3::zero();
  }
  return positions[static_cast<std::size_t>(index)];
}

}  // namespace engine
