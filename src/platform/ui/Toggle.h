#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// An on/off switch.
class Toggle : public Behaviour {
  ENGINE_COMPONENT(Toggle)

 public:
  bool receivesFrameHooks() const override { return false; }
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // The listeners run only when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  bool isOn_ = false;
};

}  // namespace engine
