#include "presentation/RotatorScript.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/world/World.h"

namespace engine {

void RotatorScript::Awake() { cachedTransform = transform(); }

void RotatorScript::Start() {
  Random& random = world().random();
  if (randomStartRotation) {
    // The draws in the order x, y, z, each in a statement of its own.
    const float x = axisX * random.value();
    const float y = axisY * random.value();
    const float z = axisZ * random.value();
    cachedTransform->Rotate(Vector3(x, y, z), Space::Self);
  }
  if (randomSpeed) speed = random.Range(minSpeed, maxSpeed);
}

void RotatorScript::Update() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    if (!reportedNoManager_) Debug::LogWarning("RotatorScript: no game manager; " + name() + " stands still");
    reportedNoManager_ = true;
    return;
  }
  const float step = speed * manager->clampedDeltaTime;
  const Vector3 angles(-(step * axisX), -(step * axisY), -(step * axisZ));
  // The engine's Self rotate, with the turn kept: at a steady frame step the angles repeat.
  Transform& self = *cachedTransform;
  self.SetLocalRotation(self.localRotation() * turn_.Euler(angles));
}

}  // namespace engine
