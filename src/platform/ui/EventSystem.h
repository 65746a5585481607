#pragma once

#include "platform/math/Vector2.h"
#include "platform/world/WorldSystem.h"

namespace engine {

class Button;
class GameObject;
class Graphic;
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

 private:
  void Visit(const GameObject& object, bool underCanvas, Vector2 point, Graphic*& hit) const;

  World& world_;
};

}  // namespace engine
