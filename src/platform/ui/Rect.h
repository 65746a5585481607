#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// An axis-aligned screen rectangle in pixels, origin bottom-left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

  // Half-open, so two elements that share an edge never both claim a point on it.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace engine
