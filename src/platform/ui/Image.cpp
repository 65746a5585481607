/*
 * Clamps the fill amount on the way in; NaN is logged and leaves the old value in place.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Debug::LogWarning("Image on " + name() + ": fill amount NaN ignored");
    return;
  }
  fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine
