/*
 * Holds the splash screen until its animation is over, then calls ActualStart on the manager.
 * Start fetches the animator before launching the routine, whose wait condition reads it.
 */
#include "game/StartGameOnAnimationEnd.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"

namespace engine {

void StartGameOnAnimationEnd::Start() {
  animator = GetComponent<Animator>();
  if (!animator) Debug::LogWarning("StartGameOnAnimationEnd: no Animator on " + name() + "; not waiting for \"Wave2\"");
  StartRoutine(WaitIntroRoutine(), "WaitIntroRoutine");
}

void StartGameOnAnimationEnd::OnDisable() { StopAllRoutines(); }

Routine StartGameOnAnimationEnd::WaitIntroRoutine() {
  // Gives the animator time to enter "Wave2"; checked too early, any other state would pass as
  // having left it.
  co_await WaitForSeconds(0.5f);
  // Without an animator this passes at once, so the game still starts.
  co_await WaitUntil([this] { return !animator || animator->GetCurrentStateName(0) != "Wave2"; });
  co_await WaitForSeconds(0.5f);
  if (CasualGameManager* manager = CasualGameManager::Instance()) {
    manager->ActualStart();
  } else {
    Debug::LogWarning("StartGameOnAnimationEnd: no game manager to start");
  }
}

}  // namespace engine
