/*
 * Works out what a source is playing from a stored position and the audio clock, with no per-frame
 * update. Advance turns the clock time since the anchor into clip seconds, and the queries add
 * that to the stored position without changing anything. Play, PlayOneShot and SetPitch first call
 * BringForward, which folds the elapsed part into the stored values and moves the anchor to now.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::SetVolume(float volume) {
  // Written this way so that NaN ends up as 0.
  volume_ = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
  // Must come before the new pitch is stored, or time already played would be rescaled. After 2
  // seconds at pitch 1, switching to 2 reads 4 one second later, not 6.
  BringForward();
  pitch_ = pitch;
}

void AudioSource::OnEnable() {
  // The clip test keeps a source without one from logging a warning each time it is enabled.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Before anything has played there may be no listener yet; nothing has advanced then.
double AudioSource::Clock() const {
  const AudioListener* listener = gameObject() ? world().FindSystem<AudioListener>() : nullptr;
  // Returning the anchor makes the elapsed time zero.
  return listener ? listener->clock() : playback_.anchor;
}

void AudioSource::StartClock() {
  if (gameObject()) world().GetSystem<AudioListener>();
}

bool AudioSource::MainPlaying(double advance) const {
  // A clip without length counts as not playing, even when looping.
  if (!playback_.playing || !playback_.clip || playback_.clip->length <= 0.0f) return false;
  return loop || playback_.position + advance < playback_.clip->length;
}

double AudioSource::Advance() const { return (Clock() - playback_.anchor) * std::fabs(pitch_); }

void AudioSource::BringForward() {
  // Taken before the anchor moves, as it would read 0 afterwards.
  const double advance = Advance();
  playback_.anchor = Clock();
  playback_.oneShotLeft = playback_.oneShotLeft > advance ? playback_.oneShotLeft - advance : 0.0;
  if (!playback_.playing) return;
  playback_.position += advance;
  const double length = playback_.clip ? playback_.clip->length : 0.0;
  if (loop && length > 0.0) {
    // In a 2 second clip, position 2.5 becomes 0.5.
    playback_.position = std::fmod(playback_.position, length);
  } else if (playback_.position >= length) {
    // Ended: turning loop on afterwards must not bring it back.
    playback_.playing = false;
    playback_.position = 0.0;
  }
}

bool AudioSource::CanPlay(const AudioClip* c, const char* what) const {
  const std::string where = gameObject() ? name() : std::string("?");
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(std::string(what) + " on the disabled audio source of " + where + " ignored");
    return false;
  }
  if (!c) {
    Debug::LogWarning(std::string(what) + " on " + where + " without a clip ignored");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip.get(), "Play")) return;
  StartClock();
  // Moves the anchor to now, so the new play starts from 0 while a one-shot still sounding keeps
  // its remaining time.
  BringForward();
  playback_.clip = clip;
  playback_.playing = true;
  playback_.position = 0.0;
  ++playCount_;
  lastPlay_ = {clip, 1.0f, false};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!CanPlay(oneShot.get(), "PlayOneShot")) return;
  StartClock();
  BringForward();
  // Only the longest remainder is kept: with 3 seconds left, a 2 second clip changes nothing.
  if (oneShot->length > playback_.oneShotLeft) playback_.oneShotLeft = oneShot->length;
  ++playCount_;
  lastPlay_ = {std::move(oneShot), volumeScale, true};
}

void AudioSource::Stop() {
  playback_.playing = false;
  playback_.position = 0.0;
  playback_.oneShotLeft = 0.0;
  playback_.anchor = Clock();
}

bool AudioSource::isPlaying() const {
  const double advance = Advance();
  return playback_.oneShotLeft > advance || MainPlaying(advance);
}

float AudioSource::time() const {
  const double advance = Advance();
  // One-shots do not count here, so this can be 0 while isPlaying is true.
  if (!MainPlaying(advance)) return 0.0f;
  const double length = playback_.clip->length;
  const double position = playback_.position + advance;
  return static_cast<float>(loop ? std::fmod(position, length) : position);
}

}  // namespace engine
