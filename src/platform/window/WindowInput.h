#pragma once

#include "platform/math/Vector2.h"
#include "platform/window/Viewport.h"
#include "platform/window/WindowEvent.h"

namespace engine {

class World;

// Hands the desktop's pointer and keys to the engine, one event at a time in queue order:
// the mouse is one finger (id 0) and the pointer, in screen pixels, and the interface's
// pointer in layout pixels; Escape is the back key, other keys count as any key. The quit
// and focus events are the app loop's to handle.
class WindowInput {
 public:
  static constexpr int kFinger = 0;

  void Apply(const WindowEvent& event, World& world, const Viewport& viewport);
  bool held() const { return held_; }

 private:
  bool held_ = false;
  Vector2 last_;
};

}  // namespace engine
