/*
 * Turns pointer positions into hits on interface elements and drives the control found there.
 * ElementAt walks the scene from its roots for the top-most graphic, and the other queries climb
 * from that graphic through its parents. PointerPressed picks at most one control and remembers
 * it; drag and release act on the remembered control, so without a press before them they change
 * nothing.
 */
#include "platform/ui/EventSystem.h"

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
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
  // All canvases on the object are checked before its graphics, so the order of the components
  // does not matter.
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
        // The walk goes on after a match and a later one overwrites it, so a child beats its
        // parent and a later sibling an earlier one.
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

namespace {

template <class T>
T* Live(GameObject& object) {
  T* control = object.GetComponent<T>();
  return control && control->isActiveAndEnabled() && !control->beingDestroyed() ? control : nullptr;
}

}  // namespace

void EventSystem::PointerPressed(Vector2 point) {
  pressedButton_ = nullptr;
  pressedToggle_ = nullptr;
  draggedSlider_ = nullptr;
  sliderTrack_ = nullptr;
  Graphic* element = ElementAt(point);
  if (!element) return;
  for (Transform* t = element->transform(); t; t = t->parent()) {
    GameObject& object = *t->gameObject();
    if (Button* button = Live<Button>(object)) {
      pressedButton_ = button;
      // A button that is not interactable still ends the search, so a toggle or slider further up
      // does not get the press.
      button->PointerDown();
      return;
    }
    if (Toggle* toggle = Live<Toggle>(object)) {
      pressedToggle_ = toggle;
      return;
    }
    if (Slider* slider = Live<Slider>(object)) {
      draggedSlider_ = slider;
      Graphic* own = object.GetComponent<Graphic>();
      // The slider's own graphic gives the track's extent; without one, the element that was hit
      // stands in.
      sliderTrack_ = own ? own : element;
      SlideTo(point);
      return;
    }
  }
}

void EventSystem::PointerDragged(Vector2 point) {
  if (draggedSlider_) SlideTo(point);
}

void EventSystem::PointerReleased(Vector2 point) {
  if (Button* button = pressedButton_.get()) {
    // Cleared before the listeners run, so pressedButton() already gives null inside them.
    pressedButton_ = nullptr;
    button->PointerUp();
    // The release is passed on wherever the pointer is, but sliding off the button before letting
    // go cancels the click.
    if (ButtonAt(point) == button) button->Click();
  }
  if (Toggle* toggle = pressedToggle_.get()) {
    pressedToggle_ = nullptr;
    if (!toggle->isActiveAndEnabled()) return;
    Graphic* element = ElementAt(point);
    // A release on any descendant of the toggle counts too; with no element under the pointer the
    // loop is not entered.
    for (Transform* t = element ? element->transform() : nullptr; t; t = t->parent()) {
      if (t == toggle->transform()) {
        toggle->SetIsOn(!toggle->isOn());
        break;
      }
    }
  }
  if (draggedSlider_) SlideTo(point);
  draggedSlider_ = nullptr;
  sliderTrack_ = nullptr;
}

void EventSystem::SlideTo(Vector2 point) {
  Slider* slider = draggedSlider_.get();
  const Graphic* track = sliderTrack_.get();
  // The width check also keeps the division below from dividing by zero.
  if (!slider || !track || !slider->isActiveAndEnabled() || track->screenRect.width <= 0.0f) return;
  const Rect& r = track->screenRect;
  const float t = Mathf::Clamp01((point.x - r.x) / r.width);
  // With a track at x 100 and 200 wide, a pointer at 150 gives t = 0.25, so a slider from 0 to 8
  // is set to 2.
  slider->SetValue(slider->minValue + (slider->maxValue - slider->minValue) * t);
}

}  // namespace engine
