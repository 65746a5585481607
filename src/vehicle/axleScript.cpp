/*
 * Start chooses between following the player's vehicle and a fixed speed, and Update copies the
 * followed speed each frame before turning the axle. The NPC message overrides both.
 */
#include "vehicle/axleScript.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

namespace {
constexpr float kDegreesPerSpeedUnit = 8.0f;
constexpr float kTrafficSpeed = 50.0f;
}  // namespace

void axleScript::Awake() { RegisterMessage("NPC", &axleScript::NPC); }

void axleScript::Start() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager || !manager->levelRunning) followPlayer = false;
  cachedTransform = transform();
  if (followPlayer) {
    GameObject* player = world().Find("Player");
    playerController = player ? player->GetComponent<turnPlayerScript>() : nullptr;
  } else {
    speed = idleSpeed;
  }
}

void axleScript::Update() {
  if (followPlayer) {
    if (playerController) {
      speed = playerController->speed;
    } else if (!reportedNoPlayer_) {
      // No vehicle to follow: spin like a menu model rather than stand still.
      reportedNoPlayer_ = true;
      // followPlayer stays set, but with no controller this value is not overwritten by later
      // frames.
      speed = idleSpeed;
      Debug::LogWarning("axleScript: no turnPlayerScript on an object named \"Player\" for " + name() +
                        "; it spins at its idle speed");
    }
  }
  if (speed == 0.0f) return;
  // The default idle speed of 45 gives 45 * 8 = 360 degrees, one full turn, per second.
  cachedTransform->Rotate(Vector3::right(), speed * kDegreesPerSpeedUnit * world().time().deltaTime(), Space::Self);
}

void axleScript::NPC() {
  Debug::Log("NPC Received");
  speed = kTrafficSpeed;
  // Without this, Update would replace the traffic speed with the player's in the next frame.
  followPlayer = false;
}

}  // namespace engine
