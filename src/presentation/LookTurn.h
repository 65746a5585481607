#pragma once

#include <optional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// The rotation the look-at behaviours turn toward.
struct LookTurn {
  // Looks along `direction` with world up as up. Straight up or down it keeps the turning
  // object's own up (`current` is its rotation), or where that is no help either, turns
  // about its own right axis, so the view never rolls or swings round. Nothing for a
  // direction of no length (the object stands on its target): the turn is skipped.
  static std::optional<Quaternion> Toward(Vector3 direction, Quaternion current);
};

}  // namespace engine
