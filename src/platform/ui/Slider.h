#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A value in [minValue, maxValue]. The range is applied when a value is set, so a scene
// sets the range first, then the value.
class Slider : public Behaviour {
  ENGINE_COMPONENT(Slider, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  FIELD(Setting, float, minValue) = 0.0f;
  FIELD(Setting, float, maxValue) = 1.0f;
  FIELD(Setting, bool, wholeNumbers) = false;
  FIELD(Setting, UiEvent<float>, onValueChanged);

  float value() const { return value_; }
  // Clamps (then rounds, with wholeNumbers); the listeners run only when the stored value
  // changes.
  void SetValue(float value);
  // The same without the listeners: code that shows a loaded setting must not write it back.
  void SetValueWithoutNotify(float value);

 private:
  bool Set(float value, bool notify);

  FIELD(State, float, value_) = 0.0f;
};

}  // namespace engine
