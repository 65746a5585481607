/*
 * Stores the scroll position after clamping it to 0..1, turning NaN away first so the last good
 * position stays.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  if (std::isnan(position)) {
    Debug::LogWarning("ScrollRect on " + name() + ": NaN position ignored");
    return;
  }
  verticalNormalizedPosition_ = Mathf::Clamp01(position);
}

}  // namespace engine
