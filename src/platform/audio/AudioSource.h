#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// One played sound, as recorded for tests and a later mixer.
struct AudioPlay {
  std::shared_ptr<AudioClip> clip;
  float volumeScale = 1.0f;
  bool oneShot = false;
};

// Plays clips against the listener's audio clock (real time, see AudioListener): a clip
// plays for its length divided by the pitch, a looping one until stopped. Switching the
// source or its object off stops it; switching it on plays `clip` when playOnAwake is set.
class AudioSource final : public Behaviour {
  ENGINE_COMPONENT(AudioSource, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  AudioSource() = default;
  // A clone keeps the settings, not the playback.
  AudioSource(const AudioSource& other);

  FIELD(Optional, std::shared_ptr<AudioClip>, clip);
  FIELD(Setting, bool, loop) = false;
  FIELD(Setting, bool, playOnAwake) = true;
  FIELD(Setting, bool, mute) = false;  // silent, but time runs as if heard

  float volume() const { return volume_; }
  // Clamped to [0, 1].
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Speed of playback; a negative pitch plays backwards at the same speed, 0 holds the
  // sound where it is. Takes effect from now on, also for sounds already playing.
  void SetPitch(float pitch);

  void OnEnable() override;
  void OnDisable() override;

  // Plays `clip` from its start, cutting the previous play of it. Without a clip, or
  // on a disabled source: a log line and nothing plays.
  void Play();
  // Plays a clip over whatever plays, leaving `clip` alone; the source counts as playing
  // until the longest of its sounds has ended.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  // Ends every sound of the source, one-shots included.
  void Stop();

  bool isPlaying() const;
  // Position in `clip`'s play in seconds of the clip; 0 when it does not play.
  float time() const;

  // Every Play and PlayOneShot since creation.
  int playCount() const { return playCount_; }
  const AudioPlay& lastPlay() const { return lastPlay_; }

 private:
  // Playback is kept as positions at an anchor on the audio clock and brought forward
  // whenever something changes, so a pitch change mid-play keeps the played part.
  struct Playback {
    std::shared_ptr<AudioClip> clip;  // the clip Play started
    bool playing = false;
    double position = 0.0;     // seconds of `clip` played at `anchor`
    double oneShotLeft = 0.0;  // clip seconds left of the longest one-shot at `anchor`
    double anchor = 0.0;
  };

  double Clock() const;
  void StartClock();
  bool MainPlaying(double advance) const;
  double Advance() const;  // clip seconds played since the anchor
  void BringForward();
  bool CanPlay(const AudioClip* c, const char* what) const;

  FIELD(State, float, volume_) = 1.0f;
  FIELD(State, float, pitch_) = 1.0f;
  FIELD(State, Playback, playback_);
  FIELD(State, int, playCount_) = 0;
  FIELD(State, AudioPlay, lastPlay_);
};

}  // namespace engine
