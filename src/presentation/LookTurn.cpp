#include "presentation/LookTurn.h"

namespace engine {

std::optional<Quaternion> LookTurn::Toward(Vector3 direction, Vector3 currentUp) {
  const Vector3 forward = direction.normalized();
  if (forward == Vector3::zero()) return std::nullopt;
  const bool alongUp = Vector3::Cross(Vector3::up(), forward).sqrMagnitude() < 1e-10f;
  return Quaternion::LookRotation(forward, alongUp ? currentUp : Vector3::up());
}

}  // namespace engine
