#include "platform/audio/AudioListener.h"

#include "platform/world/World.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
  // Written this way so that NaN ends up as 0.
  volume_ = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

void AudioListener::OnFrameStart(World& world) {
  if (!paused_) clock_ += world.time().unscaledDeltaTime();
}

}  // namespace engine
