#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/SoundSynth.h"

namespace engine {

class World;

// Plays the scene's audio sources through the sound card. Once a frame, on the main thread,
// Sync brings the playing sounds in line with the sources: every Play and PlayOneShot since
// the last frame starts a sound (a Play cuts the source's previous one), a source that stops
// playing falls silent, and volume, pitch, loop and mute follow the source as it changes,
// scaled by the listener's volume (silent while it is paused). The mixing runs on SDL's
// audio thread.
class AudioOut {
 public:
  // Null, with the reason in `error`, when there is no sound card (the game goes on silent).
  static std::unique_ptr<AudioOut> Open(std::string& error);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  void Sync(World& world);

  struct VoiceInfo {
    std::string clip;
    float gain;
    float pitch;
    bool loop;
  };
  // What plays now, for tests.
  std::vector<VoiceInfo> Voices() const;
  std::string driver() const;

  // Mixes `frames` mono samples; SDL calls it, and tests may call it on a closed device.
  void Mix(float* out, int frames);

 private:
  AudioOut() = default;
  struct Voice {
    int source = 0;
    bool oneShot = false;
    std::string clip;
    SoundShape shape;
    SynthState state;
    double t = 0.0;
    float gain = 0.0f;
    float scale = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
  };
  struct Seen {
    int playCount = 0;
    int frame = 0;
  };

  unsigned int device_ = 0;
  int rate_ = 44100;
  std::vector<Voice> voices_;  // shared with the audio thread: locked while touched
  std::map<int, Seen> sources_;
  int frame_ = 0;
};

}  // namespace engine
