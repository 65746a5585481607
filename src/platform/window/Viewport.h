#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

// The portrait layout screen fitted into the window with its aspect kept: the largest
// centred area of the layout's shape, bars on the other two sides.
struct Viewport {
  int windowWidth = 1;
  int windowHeight = 1;
  float layoutWidth = 1080.0f;
  float layoutHeight = 1920.0f;

  static Viewport Fit(int windowWidth, int windowHeight, float layoutWidth, float layoutHeight);

  // Window pixels per layout pixel.
  float scale = 1.0f;
  // The fitted area in window pixels, from the top-left corner.
  float left = 0.0f;
  float top = 0.0f;
  float width() const { return layoutWidth * scale; }
  float height() const { return layoutHeight * scale; }

  // Window pixels (top-left origin) to layout pixels (bottom-left origin); a point on a
  // bar is taken to the nearest edge of the layout.
  Vector2 ToLayout(float windowX, float windowY) const;
  // Layout pixels to window pixels (top-left origin).
  Vector2 ToWindow(Vector2 layout) const;
  // A layout rectangle as window pixels: x and y of its top-left corner, width, height.
  Rect ToWindow(const Rect& layout) const;
};

}  // namespace engine
