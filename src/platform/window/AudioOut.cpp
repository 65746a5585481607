/*
 * Turns the state of the audio sources into mixed mono samples on an SDL device. Open starts the
 * device, whose callback runs Mix on SDL's thread; Sync, called once a frame, adds, updates and
 * drops voices. Both work on voices_, so Sync and Voices hold the device lock, while Mix takes
 * none because SDL already holds it around the callback.
 */
#include "platform/window/AudioOut.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/World.h"

namespace engine {

namespace {

// SDL counts bytes and Mix counts samples: 4096 bytes of 4-byte floats are 1024 mono samples.
void Callback(void* self, Uint8* stream, int bytes) {
  static_cast<AudioOut*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

// Holds SDL's device lock for one scope, which keeps the callback from running meanwhile. Device 0
// means none is open, so nothing is locked.
class DeviceLock {
 public:
  explicit DeviceLock(unsigned int device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  unsigned int device_;
};

}  // namespace

std::unique_ptr<AudioOut> AudioOut::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioOut> out(new AudioOut());
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = Callback;
  // The callback keeps this raw pointer, so the object must stay at its address until the device
  // is closed.
  want.userdata = out.get();
  // Only the frequency may differ from the request; SDL converts the rest, so Mix can count on
  // mono floats.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!out->device_) {
    error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->rate_ = have.freq > 0 ? have.freq : 44100;
  // A device opens paused. The callback starts here, once rate_ is set.
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

AudioOut::~AudioOut() {
  if (!device_) return;
  // Closing ends the callback before the members it uses are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioOut::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

void AudioOut::Sync(World& world) {
  ++frame_;
  const AudioListener* listener = world.FindSystem<AudioListener>();
  const float master = listener ? (listener->paused() ? 0.0f : listener->volume()) : 1.0f;
  DeviceLock lock(device_);
  for (AudioSource* source : world.FindObjectsOfType<AudioSource>()) {
    const int id = source->GetInstanceID();
    Seen& seen = sources_[id];
    seen.frame = frame_;
    if (source->playCount() > seen.playCount) {
      seen.playCount = source->playCount();
      const AudioPlay& play = source->lastPlay();
      if (play.clip) {
        if (!play.oneShot) {
          // A Play replaces the source's earlier Play but leaves its one-shots ringing.
          std::erase_if(voices_, [id](const Voice& v) { return v.source == id && !v.oneShot; });
        }
        Voice v;
        v.source = id;
        v.oneShot = play.oneShot;
        v.clip = play.clip->name;
        v.shape = ShapeFor(play.clip->name, play.clip->length);
        v.state.noise ^= v.shape.seed;
        v.scale = play.oneShot ? std::max(0.0f, play.volumeScale) : 1.0f;
        voices_.push_back(v);
      }
    }
    const bool playing = source->isPlaying();
    const float gain = source->mute ? 0.0f : master * source->volume();
    for (Voice& v : voices_) {
      if (v.source != id) continue;
      // Below zero marks a voice for removal, while 0 is silent but running, so muting or a paused
      // listener does not end a sound.
      if (!playing) v.gain = -1.0f;  // stopped: dropped below
      else v.gain = gain * v.scale;
      v.pitch = std::fabs(source->pitch());
      v.loop = !v.oneShot && source->loop;
    }
  }
  // Sources switched off, destroyed or stopped take their sounds with them.
  std::erase_if(voices_, [this](const Voice& v) {
    auto it = sources_.find(v.source);
    return v.gain < 0.0f || it == sources_.end() || it->second.frame != frame_;
  });
  std::erase_if(sources_, [this](const auto& s) { return s.second.frame != frame_; });
}

void AudioOut::Mix(float* out, int frames) {
  // Voices are added onto the buffer, so it has to start at zero.
  std::fill(out, out + frames, 0.0f);
  const double step = 1.0 / static_cast<double>(rate_);
  for (Voice& v : voices_) {
    if (v.gain <= 0.0f && v.gain > -0.5f) {
      // Silent but running, as a muted source's time runs on.
      v.t += step * v.pitch * frames;
    } else {
      for (int i = 0; i < frames; ++i) {
        if (v.shape.length <= 0.0f) break;
        if (v.t >= v.shape.length) {
          if (!v.loop) break;
          // fmod keeps the overshoot: 2.05 in a 2 second clip goes on at 0.05.
          v.t = std::fmod(v.t, static_cast<double>(v.shape.length));
        }
        out[i] += Sample(v.shape, v.t, v.loop, v.state) * v.gain;
        v.t += step * v.pitch;
      }
    }
    if (v.loop && v.shape.length > 0.0f && v.t >= v.shape.length) v.t = std::fmod(v.t, static_cast<double>(v.shape.length));
  }
  // A one-shot of length 0 meets this test at once and leaves after its first Mix.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.t >= v.shape.length; });
  // A soft limit, so several loud sounds together do not crackle.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i] * 0.8f);
}

std::vector<AudioOut::VoiceInfo> AudioOut::Voices() const {
  DeviceLock lock(device_);
  std::vector<VoiceInfo> list;
  for (const Voice& v : voices_) list.push_back({v.clip, v.gain, v.pitch, v.loop});
  return list;
}

}  // namespace engine
