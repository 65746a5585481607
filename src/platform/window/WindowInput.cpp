/*
 * Turns one desktop event into calls on the world's Input and EventSystem. Each position is mapped
 * to layout pixels and from those to screen pixels; the finger and pointer get the latter, the
 * EventSystem the former. held_ and last_ carry the press between calls, so a move or release
 * without a press reaches no finger.
 */
#include "platform/window/WindowInput.h"

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/World.h"

namespace engine {

void WindowInput::Apply(const WindowEvent& event, World& world, const Viewport& viewport) {
  Input& input = world.input();
  const Vector2 layout = viewport.ToLayout(event.x, event.y);
  // The game measures swipes against the screen it thinks it has, which the quality setting
  // may make smaller than the layout.
  const Screen& screen = world.screen();
  // A layout 1080 wide on a screen 540 wide puts layout x 300 at 300 * 540 / 1080 = 150.
  const Vector2 onScreen(layout.x * static_cast<float>(screen.width()) / viewport.layoutWidth,
                         layout.y * static_cast<float>(screen.height()) / viewport.layoutHeight);
  switch (event.type) {
    case WindowEvent::Type::PointerDown:
      if (held_) return;
      held_ = true;
      last_ = onScreen;
      input.SetPointer(onScreen);
      input.PointerDown(0);
      input.FingerDown(kFinger, onScreen);
      world.GetSystem<EventSystem>().PointerPressed(layout);
      break;
    case WindowEvent::Type::PointerMove:
      input.SetPointer(onScreen);
      if (!held_ || (onScreen.x == last_.x && onScreen.y == last_.y)) return;
      last_ = onScreen;
      input.FingerMove(kFinger, onScreen);
      world.GetSystem<EventSystem>().PointerDragged(layout);
      break;
    case WindowEvent::Type::PointerUp:
      if (!held_) return;
      held_ = false;
      input.SetPointer(onScreen);
      // A release away from the last position first moves the finger there, so FingerUp ends the
      // drag at the right place.
      if (onScreen.x != last_.x || onScreen.y != last_.y) input.FingerMove(kFinger, onScreen);
      input.FingerUp(kFinger);
      input.PointerUp(0);
      world.GetSystem<EventSystem>().PointerReleased(layout);
      break;
    case WindowEvent::Type::Back:
      input.PressBack();
      break;
    case WindowEvent::Type::Key:
      input.PressKey();
      break;
    case WindowEvent::Type::Quit:
    case WindowEvent::Type::FocusLost:
    case WindowEvent::Type::FocusGained:
    case WindowEvent::Type::Resized:
      break;
  }
}

}  // namespace engine
