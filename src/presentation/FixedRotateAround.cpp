/*
 * Each frame orbits first, then sets the height, so the wave keeps the x and z the orbit gave.
 */
#include "presentation/FixedRotateAround.h"

#include <cmath>

#include "platform/world/World.h"

namespace engine {

void FixedRotateAround::Awake() {
  cachedTransform = transform();
  startHeight = transform()->position().y;
}

void FixedRotateAround::Update() {
  Transform& self = *cachedTransform;
  const float frameTime = world().time().deltaTime();
  if (const Transform* centre = target.get()) {
    self.RotateAround(centre->position(), Vector3::up(), rotationSpeed * frameTime);
  }
  if (!verticalWave) return;
  wavePhase += frameTime * waveSpeed;
  Vector3 position = self.position();
  // Built from the start height, not the current one, so the wave does not add up over frames.
  position.y = startHeight + std::sin(wavePhase);
  self.SetPosition(position);
}

}  // namespace engine
