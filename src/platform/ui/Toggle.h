#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// An on/off switch.
class Toggle : public Behaviour {
  ENGINE_COMPONENT(Toggle, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  FIELD(Setting, UiEvent<bool>, onValueChanged);

  bool isOn() const { return isOn_; }
  // The listeners run only when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  FIELD(State, bool, isOn_) = false;
};

}  // namespace engine
