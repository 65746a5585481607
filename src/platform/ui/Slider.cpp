/*
 * Both public setters go through Set, which filters, clamps and rounds the value and differs only
 * in whether the listeners are told.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

bool Slider::Set(float value, bool notify) {
  if (std::isnan(value)) {
    Debug::LogWarning("Slider on " + name() + ": NaN value ignored");
    return false;
  }
  // A range given the wrong way round is still a range.
  const float low = Mathf::Min(minValue, maxValue);
  const float high = Mathf::Max(minValue, maxValue);
  float next = Mathf::Clamp(value, low, high);
  if (wholeNumbers) next = Mathf::Round(next);
  // Compared after clamping: in a range of 0..1 with 1 stored, setting 5 gives 1 again and changes
  // nothing.
  if (next == value_) return false;
  value_ = next;
  if (notify) onValueChanged.Invoke(value_);
  return true;
}

}  // namespace engine
