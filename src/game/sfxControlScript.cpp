/*
 * Sets up an audio source once in Awake and plays it on each enabling. Clip and volume are read
 * from the manager only at creation, while the mute flag is read afresh every time.
 */
#include "game/sfxControlScript.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"

namespace engine {

void sfxControlScript::Awake() {
  audioSource = GetComponent<AudioSource>();
  if (!audioSource) {
    Debug::LogWarning("sfxControlScript: no AudioSource on " + name() + "; it plays nothing");
    return;
  }
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    // The choice is not retried: if a manager appears later, OnEnable plays whatever clip the
    // source already has.
    Debug::LogWarning("sfxControlScript: no game manager yet on " + name() + "; the source keeps its own clip");
    return;
  }
  if (useFirstEffect) {
    audioSource->clip = manager->firstEffectClip;
    audioSource->SetVolume(manager->firstEffectVolume);
  } else if (useSecondEffect) {
    audioSource->clip = manager->secondEffectClip;
    audioSource->SetVolume(manager->secondEffectVolume);
  } else if (useThirdEffect) {
    audioSource->clip = manager->thirdEffectClip;
    audioSource->SetVolume(manager->thirdEffectVolume);
  }
}

void sfxControlScript::OnEnable() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  // Muting is checked only before playing, so this does not cut off a sound already running.
  if (!audioSource || !manager || manager->sfxMuted) return;
  audioSource->Play();
}

}  // namespace engine
