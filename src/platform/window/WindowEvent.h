#pragma once

namespace engine {

// What the desktop reports, in the order it happened. Positions are drawable pixels from
// the window's top-left corner.
struct WindowEvent {
  enum class Type { Quit, FocusLost, FocusGained, Resized, PointerDown, PointerMove, PointerUp, Back, Key };
  Type type = Type::Key;
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace engine
