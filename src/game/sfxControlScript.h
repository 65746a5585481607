#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Plays one of the manager's three shared sound effects whenever its object is switched on,
// unless the effects are muted. The manager must exist before this is created.
class sfxControlScript : public Behaviour {
  ENGINE_COMPONENT(sfxControlScript, audioSource)

 public:
  // Taken from its own object at creation.
  Ref<AudioSource> audioSource;
  // The first one set picks the effect; with none set the source keeps its own clip.
  bool useFirstEffect = false;
  bool useSecondEffect = false;
  bool useThirdEffect = false;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace engine
