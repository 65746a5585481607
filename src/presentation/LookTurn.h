#pragma once

#include <optional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// The rotation the look-at behaviours turn toward.
struct LookTurn {
  // Looks along `direction` with world up as up; straight up or down, with `currentUp` (the
  // turning object's own up) instead, so the view does not roll. Nothing for a direction
  // of no length (the object stands on its target): the turn is skipped.
  static std::optional<Quaternion> Toward(Vector3 direction, Vector3 currentUp);
};

}  // namespace engine
