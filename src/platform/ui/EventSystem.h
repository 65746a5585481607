#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Object.h"
#include "platform/world/WorldSystem.h"

namespace engine {

class Button;
class GameObject;
class Graphic;
class Slider;
class Toggle;
class World;

// Finds what the pointer is over. An element is hit when it is active and enabled, has
// raycastTarget set, lies under at least one canvas with every canvas on its way to the
// root enabled, and its screen rectangle contains the point. Later in hierarchy order is
// drawn on top and wins. Queries walk the scene without allocating.
class EventSystem final : public WorldSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}

  bool IsPointerOverElement(Vector2 pointer) const { return ElementAt(pointer) != nullptr; }
  // The top-most element at the point, or null.
  Graphic* ElementAt(Vector2 point) const;
  // The button that takes a tap at the point: the nearest active and enabled Button on the
  // top-most element or its ancestors. An element without one swallows the tap (null).
  Button* ButtonAt(Vector2 point) const;
  // Clicks ButtonAt(point); true when a button took the click.
  bool ClickAt(Vector2 point) const;

  // --- a real pointer, in layout pixels. The control is the nearest button, toggle or
  // slider on the top-most element or its ancestors, found at the press. A button hears the
  // press and the release, and clicks when released over the same button; a toggle flips
  // likewise; a slider takes the value under the pointer across its element's rectangle
  // from the press on, and follows the drag.
  void PointerPressed(Vector2 point);
  void PointerDragged(Vector2 point);
  void PointerReleased(Vector2 point);
  // The button the pointer holds down, for drawing it pressed; null when none.
  const Button* pressedButton() const { return pressedButton_.get(); }

 private:
  void Visit(const GameObject& object, bool underCanvas, Vector2 point, Graphic*& hit) const;
  void SlideTo(Vector2 point);

  World& world_;
  Ref<Button> pressedButton_;
  Ref<Toggle> pressedToggle_;
  Ref<Slider> draggedSlider_;
  Ref<Graphic> sliderTrack_;
};

}  // namespace engine
