#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Plays one of the manager's three shared sound effects whenever its object is switched on,
// unless the effects are muted. The manager must exist before this is created.
class sfxControlScript : public Behaviour {
  ENGINE_COMPONENT(sfxControlScript, Behaviour)

 public:
  // --- set by the scene
  // The first one set picks the effect; with none set the source keeps its own clip.
  FIELD(Setting, bool, useFirstEffect) = false;
  FIELD(Setting, bool, useSecondEffect) = false;
  FIELD(Setting, bool, useThirdEffect) = false;

  // --- state
  // Taken from its own object at creation.
  FIELD(State, Ref<AudioSource>, audioSource);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
