#include "presentation/deactivator.h"

namespace engine {

void deactivator::Awake() { cachedObject = gameObject(); }

void deactivator::OnEnable() { StartRoutine(DeactivateAfterDelay(), "DeactivateAfterDelay"); }

void deactivator::OnDisable() {
  StopAllRoutines();
  // From its own disable as well: the object ends up hidden whoever switched it off.
  if (cachedObject) cachedObject->SetActive(false);
}

Routine deactivator::DeactivateAfterDelay() {
  if (cachedObject) cachedObject->SetActive(true);
  if (enableCompanion && companionObject) companionObject->SetActive(true);
  co_await WaitForSeconds(duration);
  if (cachedObject) cachedObject->SetActive(false);
}

}  // namespace engine
