/*
 * Each enable takes one draw from the world's random generator and adds the turn to the current
 * rotation.
 */
#include "presentation/RandomRot.h"

#include "platform/core/Random.h"
#include "platform/world/World.h"

namespace engine {

void RandomRot::Awake() { cachedTransform = transform(); }

void RandomRot::OnEnable() {
  const int angle = world().random().Range(40, 320);
  cachedTransform->Rotate(Vector3::up(), static_cast<float>(angle), Space::Self);
}

}  // namespace engine
