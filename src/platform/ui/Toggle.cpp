/*
 * Stores the new state before the listeners run, so isOn() already agrees.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

}  // namespace engine
