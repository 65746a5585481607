#pragma once

#include "platform/animation/Animator.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// The intro on the splash animation's object: once its animator has left "Wave2" it
// lets the manager leave the splash screen.
class StartGameOnAnimationEnd : public Behaviour {
  ENGINE_COMPONENT(StartGameOnAnimationEnd, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // Taken from its own object before the first frame.
  FIELD(State, Ref<Animator>, animator);

  // --- engine hooks
  void Start() override;
  // Switched off before the end of the wait, the intro never starts the manager.
  void OnDisable() override;

  // --- operations

 private:

  // --- timed routines
  Routine WaitIntroRoutine();
};

}  // namespace engine
