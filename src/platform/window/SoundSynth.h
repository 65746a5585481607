#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The game ships no sound files: every clip plays a sound made up from its name and length.
// Names say the kind ("Explosion", "Crash", "Engine", "Lean", "Whoosh", "Click", "Chime",
// "LevelComplete", "Shield...", "Music..."); any other name is a short tone whose pitch
// comes from the name.
struct SoundShape {
  enum class Kind { Tone, Noise, Engine, EngineStart, Swish, Click, Chime, Metal, Music };
  Kind kind = Kind::Tone;
  float length = 0.0f;  // seconds at pitch 1
  float hz = 440.0f;
  std::uint32_t seed = 1;
};

SoundShape ShapeFor(const std::string& clipName, float length);

// What one playing sound keeps between samples.
struct SynthState {
  std::uint32_t noise = 22222u;
  float low = 0.0f;
};

// The sample at `t` seconds into the clip, about -1..1. Looping sounds carry no envelope, so
// their loop points join.
float Sample(const SoundShape& shape, double t, bool loop, SynthState& state);

}  // namespace engine
