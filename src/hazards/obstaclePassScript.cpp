/*
 * Turns trigger events into one ObstaclePass call per entry: the flag is set before the manager is
 * called, and cleared on exit or when the component is enabled.
 */
#include "hazards/obstaclePassScript.h"

#include "game/CasualGameManager.h"
#include "platform/physics/Collider.h"

namespace engine {

void obstaclePassScript::OnEnable() { triggered = 0; }

void obstaclePassScript::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || triggered != 0) return;
  triggered = 1;
  if (CasualGameManager* manager = CasualGameManager::Instance()) manager->ObstaclePass();
}

void obstaclePassScript::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) triggered = 0;
}

}  // namespace engine
