/*
 * Fit works out one scale and the bar sizes, and the conversions use them in both directions. They
 * flip y, since the window counts down from the top.
 */
#include "platform/window/Viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::Fit(int windowWidth, int windowHeight, float layoutWidth, float layoutHeight) {
  Viewport v;
  // At least 1, so the scale stays above 0 and ToLayout can divide by it.
  v.windowWidth = std::max(1, windowWidth);
  v.windowHeight = std::max(1, windowHeight);
  v.layoutWidth = layoutWidth > 0.0f ? layoutWidth : 1080.0f;
  v.layoutHeight = layoutHeight > 0.0f ? layoutHeight : 1920.0f;
  // The smaller ratio fits both ways: a 1920 x 1080 window with a 1080 x 1920 layout gives 0.5625,
  // an area 607.5 wide and left = 656.25.
  v.scale = std::min(static_cast<float>(v.windowWidth) / v.layoutWidth,
                     static_cast<float>(v.windowHeight) / v.layoutHeight);
  v.left = (static_cast<float>(v.windowWidth) - v.width()) * 0.5f;
  v.top = (static_cast<float>(v.windowHeight) - v.height()) * 0.5f;
  return v;
}

Vector2 Viewport::ToLayout(float windowX, float windowY) const {
  const float x = (windowX - left) / scale;
  const float y = layoutHeight - (windowY - top) / scale;
  return {std::clamp(x, 0.0f, layoutWidth), std::clamp(y, 0.0f, layoutHeight)};
}

Vector2 Viewport::ToWindow(Vector2 layout) const {
  return {left + layout.x * scale, top + (layoutHeight - layout.y) * scale};
}

Rect Viewport::ToWindow(const Rect& layout) const {
  const Vector2 topLeft = ToWindow(Vector2(layout.x, layout.y + layout.height));
  return {topLeft.x, topLeft.y, layout.width * scale, layout.height * scale};
}

}  // namespace engine
