#pragma once

#include "platform/world/WorldSystem.h"

namespace engine {

// The world's ears: the global volume (the game mutes it around advertisements) and the
// pause flag. Also keeps the audio clock that every source plays against.
class AudioListener final : public WorldSystem {
 public:
  explicit AudioListener(World&) {}

  float volume() const { return volume_; }
  // Clamped to [0, 1].
  void SetVolume(float volume);
  bool paused() const { return paused_; }
  // While paused every source holds its place and counts as still playing.
  void SetPaused(bool paused) { paused_ = paused; }

  // Seconds of real frame time (unscaled, like a sound card: an advertisement's time
  // scale 0 does not hold the music) during which the listener was not paused.
  double clock() const { return clock_; }

  void OnFrameStart(World& world) override;

 private:
  float volume_ = 1.0f;
  bool paused_ = false;
  double clock_ = 0.0;
};

}  // namespace engine
