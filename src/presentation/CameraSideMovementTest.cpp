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
  if (!manager || !playerScript || leanDivisor == 0.0f) {
    if (!reportedStill_) {
      reportedStill_ = true;
      Debug::LogWarning(std::string("CameraSideMovementTest: ") +
                        (!manager ? "no game manager" : !playerScript ? "no turnPlayerScript on its player" : "a leanDivisor of 0") +
                        "; " + name() + " keeps its offset");
    }
    return;
  }
  Vector3 at = cachedTransform->localPosition();
  at.x = Mathf::SmoothStep(at.x, playerScript->leanAngle / leanDivisor, manager->clampedDeltaTime * followSpeed);
  cachedTransform->SetLocalPosition(at);
}

}  // namespace engine
