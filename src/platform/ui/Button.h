#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A control that reacts to a tap. A button that is not interactable, disabled or on an
// inactive object takes no input at all: no click and no press or release.
class Button : public Behaviour {
  ENGINE_COMPONENT(Button, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  FIELD(Setting, bool, interactable) = true;
  FIELD(Setting, UiEvent<>, onClick);
  FIELD(Setting, UiEvent<>, onPointerDown);
  FIELD(Setting, UiEvent<>, onPointerUp);

  // Each returns whether the button took the input (and so ran its listeners).
  bool Click();
  bool PointerDown();
  bool PointerUp();

 private:
  bool TakesInput() const { return interactable && isActiveAndEnabled() && !beingDestroyed(); }
};

}  // namespace engine
