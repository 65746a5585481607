/*
 * Awake stores the start pose that OnEnable restores. Update and FixedUpdate both lead to
 * LookStep, and useFixedStep lets just one of them through. A look step takes a pending shake,
 * then slides sideways, then turns, so the turn is worked out from the position already moved.
 */
#include "presentation/CameraLookAtScript.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"
#include "presentation/LookTurn.h"

namespace engine {

void CameraLookAtScript::Awake() {
  cachedTransform = transform();
  startPosition = cachedTransform->position();
  startHeight = startPosition.y;
  initialRotation = cachedTransform->rotation();
}

void CameraLookAtScript::OnEnable() {
  cachedTransform->SetRotation(initialRotation);
  cachedTransform->SetPosition(startPosition);
}

void CameraLookAtScript::Update() {
  if (useFixedStep) return;
  LookStep();
}

void CameraLookAtScript::FixedUpdate() {
  if (!useFixedStep) return;
  LookStep();
}

void CameraLookAtScript::TakeGroundShake() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager || !manager->groundShakePending) return;
  // A single kick, never undone: the turn below eases the view back.
  cachedTransform->Rotate(Vector3(manager->groundShakeAngle, 0.0f, 0.0f), Space::Self);
  // Cleared so that one request tips the view once; left set, it would tip it again at each look
  // step.
  manager->groundShakePending = false;
  Debug::Log("shook");
}

void CameraLookAtScript::LookStep() {
  // Comes before the target test, so a request is used up even when there is no target.
  TakeGroundShake();
  if (!target) {
    if (!reportedNoTarget_) {
      reportedNoTarget_ = true;
      Debug::LogWarning("CameraLookAtScript: no target on " + name() + "; it stands still");
    }
    return;
  }
  const float frameTime = world().time().deltaTime();
  Transform& self = *cachedTransform;
  const Vector3 aim = target->position();
  if (followTargetX) {
    const Vector3 at = self.position();
    // A target at x = 3 draws the camera toward x = 2; a 0.02 s step covers 0.16 of the gap.
    const float x = Mathf::Lerp(at.x, aim.x / kFollowDivisor, frameTime * kFollowRate);
    self.SetPosition(Vector3(x, startHeight, at.z));
  }
  // Once passed, a shake taken from then on stays in the view.
  if (stopWhenPassed && self.position().z > aim.z + kPassedBy) return;

  Vector3 direction = aim - self.position();
  if (ignoreHeight) direction.y = 0.0f;
  const std::optional<Quaternion> look = LookTurn::Toward(direction, self.rotation());
  // With no look rotation to turn to, the camera keeps the one it has.
  if (!look) return;
  self.SetRotation(Quaternion::Slerp(self.rotation(), *look, frameTime * turnSpeed));
}

}  // namespace engine
