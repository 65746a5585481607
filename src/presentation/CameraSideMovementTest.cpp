/*
 * Update reads the lean from the script Awake found on the player and the frame step from the game
 * manager, then eases the local x toward the lean's offset, leaving y and z alone. If one of these
 * is missing it leaves the position untouched.
 */
#include "presentation/CameraSideMovementTest.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

void CameraSideMovementTest::Awake() {
  cachedTransform = transform();
  initialLocalPosition = cachedTransform->localPosition();
  playerScript = player ? player->GetComponent<turnPlayerScript>() : nullptr;
}

void CameraSideMovementTest::OnEnable() { cachedTransform->SetLocalPosition(initialLocalPosition); }

void CameraSideMovementTest::Update() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  // A divisor of 0 is a scene breach: the camera keeps its offset rather than fly off.
  const char* still = nullptr;
  if (!manager) {
    still = "no game manager";
  } else if (!playerScript) {
    still = "no turnPlayerScript on its player";
  } else if (leanDivisor == 0.0f) {
    still = "a leanDivisor of 0";
  }
  if (still) {
    if (!reportedStill_) {
      Debug::LogWarning("CameraSideMovementTest: " + std::string(still) + "; " + name() + " keeps its offset");
    }
    // Never reset, so one warning is logged per lifetime, even if the cause changes later.
    reportedStill_ = true;
    return;
  }
  Vector3 at = cachedTransform->localPosition();
  // A lean of 30 over a divisor of 6 aims at x = 5; a step of 0.02 at speed 2 eases by a factor of
  // 0.04.
  at.x = Mathf::SmoothStep(at.x, playerScript->leanAngle / leanDivisor, manager->clampedDeltaTime * followSpeed);
  cachedTransform->SetLocalPosition(at);
}

}  // namespace engine
