#include "platform/ui/EventSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/world/World.h"

namespace engine {

Graphic* EventSystem::ElementAt(Vector2 point) const {
  Graphic* hit = nullptr;
  for (const Transform* root : world_.roots()) Visit(*root->gameObject(), false, point, hit);
  return hit;
}

void EventSystem::Visit(const GameObject& object, bool underCanvas, Vector2 point, Graphic*& hit) const {
  // An inactive object has only inactive descendants; a disabled canvas hides its subtree,
  // nested canvases included.
  if (!object.activeInHierarchy() || object.beingDestroyed()) return;
  const auto& components = object.components();
  for (const auto& c : components) {
    const auto* canvas = dynamic_cast<const Canvas*>(c.get());
    if (!canvas || canvas->beingDestroyed()) continue;
    if (!canvas->enabled()) return;
    underCanvas = true;
  }
  if (underCanvas) {
    for (const auto& c : components) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (graphic && graphic->enabled() && !graphic->beingDestroyed() && graphic->raycastTarget &&
          graphic->screenRect.Contains(point)) {
        hit = graphic;
      }
    }
  }
  for (const Transform* child : object.transform()->children()) Visit(*child->gameObject(), underCanvas, point, hit);
}

Button* EventSystem::ButtonAt(Vector2 point) const {
  Graphic* element = ElementAt(point);
  if (!element) return nullptr;
  for (Transform* t = element->transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* button = dynamic_cast<Button*>(c.get());
      if (button && button->isActiveAndEnabled() && !button->beingDestroyed()) return button;
    }
  }
  return nullptr;
}

bool EventSystem::ClickAt(Vector2 point) const {
  Button* button = ButtonAt(point);
  return button && button->Click();
}

}  // namespace engine
