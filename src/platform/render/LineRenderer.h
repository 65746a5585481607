#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace engine {

// A strip through world-space points, its width blended from start to end.
class LineRenderer final : public Renderer {
  ENGINE_COMPONENT(LineRenderer, Renderer)

 public:
  // Two points out of the box: a laser sets points 0 and 1 without sizing the line.
  FIELD(Setting, std::vector<Vector3>, positions) = {Vector3::zero(), Vector3::forward()};
  FIELD(Setting, float, startWidth) = 1.0f;
  FIELD(Setting, float, endWidth) = 1.0f;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are at the origin; a negative count is taken as 0.
  void SetPositionCount(int count);
  // Out of range: a log line, and nothing changes.
  void SetPosition(int index, const Vector3& position);
  // Out of range: a log line and the origin.
  Vector3 GetPosition(int index) const;
};

}  // namespace engine
