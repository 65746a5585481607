#include "presentation/LookTurn.h"

namespace engine {

namespace {

bool Parallel(Vector3 a, Vector3 b) { return Vector3::Cross(a, b).sqrMagnitude() < 1e-10f; }

}  // namespace

std::optional<Quaternion> LookTurn::Toward(Vector3 direction, Quaternion current) {
  const Vector3 forward = direction.normalized();
  if (forward == Vector3::zero()) return std::nullopt;
  if (!Parallel(Vector3::up(), forward)) return Quaternion::LookRotation(forward, Vector3::up());
  const Vector3 ownUp = current * Vector3::up();
  if (!Parallel(ownUp, forward)) return Quaternion::LookRotation(forward, ownUp);
  // Looking up, the old forward becomes the view's down; looking down, its up.
  const Vector3 ownForward = current * Vector3::forward();
  return Quaternion::LookRotation(forward, Vector3::Dot(forward, ownUp) > 0.0f ? -ownForward : ownForward);
}

}  // namespace engine
