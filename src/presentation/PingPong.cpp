#include "presentation/PingPong.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

void PingPong::Awake() {
  cachedTransform = transform();
  startPosition = transform()->position();
  // The draws in this order, each in a statement of its own.
  Random& random = world().random();
  if (random.value() > 0.5f) direction = -1;
  speed = random.value() * 3.0f;
  spinSpeed = (3.0f - speed) * 10.0f;
  if (random.value() > 0.5f) spinSpeed = -spinSpeed;
}

void PingPong::Update() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    if (!reportedNoManager_) Debug::LogWarning("PingPong: no game manager; " + name() + " stands still");
    reportedNoManager_ = true;
    return;
  }
  Transform& self = *cachedTransform;
  // The engine's Self rotate, with the turn kept: at a steady frame step the angle repeats.
  const float angle = spinSpeed * manager->clampedDeltaTime;
  self.SetLocalRotation(self.localRotation() * spinTurn_.AngleAxis(angle, Vector3::up()));
  const float sign = static_cast<float>(direction);
  // A range of 0 bounces over nothing: the engine's ping-pong gives 0 there, not NaN.
  Vector3 position = self.position();
  position.y = startPosition.y + range * -0.5f * sign + Mathf::PingPong(manager->gameTime * speed, range) * sign;
  self.SetPosition(position);
}

}  // namespace engine
