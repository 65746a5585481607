#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {

// The straight road's controller lives in track/, which builds on game/; the manager's
// speed display reads the controller's run speed through this base, found by type.
class RunSpeedSource : public Behaviour {
 public:
  float runSpeed = 0.0f;
};

}  // namespace engine
