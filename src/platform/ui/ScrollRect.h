#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// A scrolling list. The vertical position is normalised: 1 is the top, 0 the bottom.
class ScrollRect : public Behaviour {
  ENGINE_COMPONENT(ScrollRect, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  float verticalNormalizedPosition() const { return verticalNormalizedPosition_; }
  // Clamped to [0, 1]; NaN is logged and ignored.
  void SetVerticalNormalizedPosition(float position);

 private:
  FIELD(State, float, verticalNormalizedPosition_) = 1.0f;
};

}  // namespace engine
