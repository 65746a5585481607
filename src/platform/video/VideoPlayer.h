#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace engine {

// Plays a clip on an interface screen. Nothing is decoded on the desktop: preparing takes
// preparationSeconds of real time, so a screen that waits for it behaves as on a phone,
// also while the game's time scale is 0.
class VideoPlayer : public Behaviour {
  ENGINE_COMPONENT(VideoPlayer, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  FIELD(Setting, std::string, url);
  // Prepares and plays each time the player is enabled.
  FIELD(Setting, bool, playOnAwake) = true;
  // 0: prepared at the next frame.
  FIELD(Setting, float, preparationSeconds) = 1.0f;

  VideoPlayer() = default;
  // A copy keeps the settings, not the playback.
  VideoPlayer(const VideoPlayer& other)
      : Behaviour(other), url(other.url), playOnAwake(other.playOnAwake), preparationSeconds(other.preparationSeconds) {}

  void OnEnable() override;
  void OnDisable() override;

  // Only a player that is active and enabled prepares or plays.
  void Prepare();
  bool isPrepared() const;
  // Prepares first when needed; playing starts once prepared.
  void Play();
  // Drops the prepared clip too.
  void Stop();
  bool isPlaying() const { return playRequested_ && isPrepared(); }

 private:
  FIELD(State, bool, preparing_) = false;
  FIELD(State, bool, playRequested_) = false;
  FIELD(State, int, prepareFrame_) = 0;
  FIELD(State, float, readyAt_) = 0.0f;
};

}  // namespace engine
