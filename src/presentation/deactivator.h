#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Shown, it stays for `duration` seconds of game time (standing still at time scale 0), then
// hides itself; a companion may be shown with it but is never hidden by it. Disabled, it
// hides its own object, so a deactivator switched off by its parent stays hidden when the
// parent comes back.
class deactivator : public Behaviour {
  ENGINE_COMPONENT(deactivator, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene
  FIELD(Setting, float, duration) = 1.0f;
  FIELD(Setting, bool, enableCompanion) = false;
  FIELD(Optional, Ref<GameObject>, companionObject);

  // --- state
  FIELD(State, Ref<GameObject>, cachedObject);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- operations

 private:
  // --- timed routines
  Routine DeactivateAfterDelay();
};

}  // namespace engine
