/*
 * Turns the vehicle's entry into and exit from a tagged volume into steps on the road controller's
 * shared zone counter, with the sign fixed by the tag at creation.
 */
#include "track/SpeedControlScript.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "track/TileController.h"

namespace engine {

void SpeedControlScript::Awake() {
  if (CompareTag("Accelerate")) {
    direction = 1;
  } else if (CompareTag("Brake")) {
    direction = -1;
  } else {
    Debug::Log("Wrong SpeedChange Tag in " + name());
  }
}

void SpeedControlScript::OnTriggerEnter(Collider& other) { Count(other, direction == 1 ? 1 : -1); }

// Takes back the step made on entry, so a full pass through a zone sums to 0: an accelerate zone
// adds 1, then -1.
void SpeedControlScript::OnTriggerExit(Collider& other) { Count(other, direction == 1 ? -1 : 1); }

void SpeedControlScript::Count(const Collider& other, int step) const {
  if (!other.CompareTag("Player")) return;
  TileController* controller = TileController::Instance();
  if (!controller) {
    Debug::LogWarning("SpeedControlScript: no TileController; " + name() + " counts nothing");
    return;
  }
  controller->speedZoneCounter += step;
}

}  // namespace engine
