/*
 * Each frame Update asks LookTurn for the rotation that faces the target and slerps part of the
 * way there, so the turn slows as it closes in.
 */
#include "presentation/SimpleLookAtScript.h"

#include "platform/core/Log.h"
#include "platform/world/World.h"
#include "presentation/LookTurn.h"

namespace engine {

void SimpleLookAtScript::Awake() {
  cachedTransform = transform();
  const GameObject* found = world().Find(targetName);
  target = found ? found->transform() : nullptr;
  if (!target) {
    Debug::LogWarning("SimpleLookAtScript: no active object named \"" + targetName + "\" for " + name() +
                      "; it stands still");
  }
  initialRotation = cachedTransform->localRotation();
}

void SimpleLookAtScript::OnEnable() { cachedTransform->SetLocalRotation(initialRotation); }

void SimpleLookAtScript::Update() {
  if (!target) return;
  Transform& self = *cachedTransform;
  const std::optional<Quaternion> look = LookTurn::Toward(target->position() - self.position(), self.rotation());
  if (!look) return;
  // A share of the remaining turn, not a fixed angle: at 0.02 s and a turnSpeed of 1 it is 2%.
  self.SetRotation(Quaternion::Slerp(self.rotation(), *look, world().time().deltaTime() * turnSpeed));
}

}  // namespace engine
