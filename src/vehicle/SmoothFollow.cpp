/*
 * Places a camera behind its target and aims it there. The fixed step and the frame update exclude
 * each other through one switch; they differ only in how they ease the height, then share the yaw
 * easing and the placement.
 */
#include "vehicle/SmoothFollow.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/world/World.h"

namespace engine {

void SmoothFollow::Awake() { cachedTransform = transform(); }

void SmoothFollow::FixedUpdate() {
  if (!followInFixedStep || !target || !cachedTransform) return;
  const bool waitingForHover = variableHeight && playerScript && !playerScript->gameStarted;
  heightOffset = waitingForHover ? initialHeight : height;
  const float wantedHeight = target->position().y + heightOffset;
  const float y =
      Mathf::Lerp(cachedTransform->position().y, wantedHeight, heightDamping * world().time().fixedDeltaTime());
  PlaceAndLook(EasedYaw(), y);
}

void SmoothFollow::Update() {
  if (followInFixedStep || !target || !cachedTransform) return;
  float y = cachedTransform->position().y;
  // Zero damping keeps the present height and needs no manager.
  if (heightDamping != 0.0f) {
    const CasualGameManager* manager = CasualGameManager::Instance();
    if (!manager && !reportedNoManager_) {
      reportedNoManager_ = true;
      Debug::LogWarning("SmoothFollow: no game manager; the frame-mode height eases by the engine's frame time");
    }
    const float dt = manager ? manager->clampedDeltaTime : world().time().deltaTime();
    y = Mathf::Lerp(y, fixedHeight, heightDamping * dt);
  }
  PlaceAndLook(EasedYaw(), y);
}

float SmoothFollow::EasedYaw() const {
  const float wantedYaw = target->eulerAngles().y;
  // Eases along the shorter arc: from 350 to 10 degrees it goes forward 20, not back 340. Zero
  // damping keeps the camera's own yaw.
  return Mathf::LerpAngle(cachedTransform->eulerAngles().y, wantedYaw,
                          rotationDamping * world().time().fixedDeltaTime());
}

void SmoothFollow::PlaceAndLook(float yaw, float y) {
  const Vector3 targetPosition = target->position();
  // Uses the yaw alone, so the distance stays horizontal: at yaw 0 and distance 10 the camera sits
  // 10 units toward -z. The aim follows last, as it depends on the new position.
  Vector3 position = targetPosition - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * distance;
  position.y = y;
  cachedTransform->SetPosition(position);
  cachedTransform->LookAt(targetPosition);
}

}  // namespace engine
