#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  ENGINE_COMPONENT(Image, Graphic)

 public:
  FIELD(Setting, Color, color) = Color::white();

  // Clamped to [0, 1]; a full bar reads exactly 1, which the game tests for.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  FIELD(State, float, fillAmount_) = 1.0f;
};

}  // namespace engine
