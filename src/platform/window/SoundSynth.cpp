/*
 * Computes sounds by formula. ShapeFor turns a clip's name and length into a SoundShape; Sample
 * then works out one value at a time from that shape and the time t. Noise and Swish also carry a
 * random state and a filter value from call to call in SynthState, so each voice needs its own and
 * has to ask for its samples in order.
 */
#include "platform/window/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr double kTau = 6.283185307179586;

bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

// The same name gives the same hash on each run, which std::hash does not promise, so a clip keeps
// its sound. The cast makes bytes above 127 count alike whether char is signed or not.
std::uint32_t Hash(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Advances the state and uses its top 24 bits, as the low bits of such a generator repeat quickly.
// A shifted value of 0 gives -1, 2^23 gives 0, and the largest stays just under 1.
float Noise(SynthState& s) {
  s.noise = s.noise * 1664525u + 1013904223u;
  return static_cast<float>(s.noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// The phase counts cycles, not radians: 2.25 has the fraction 0.25 and gives -0.5.
float Saw(double phase) { return static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0); }

// Rises over 5 ms and falls to silence at the end, so no sound starts or stops with a click.
float Edges(double t, float length) {
  const double rise = std::min(1.0, t / 0.005);
  // The fall takes the last 20 ms: 10 ms before the end the factor is 0.5.
  const double fall = std::clamp((length - t) / 0.02, 0.0, 1.0);
  return static_cast<float>(rise * fall);
}

// Fades in proportion to the clip's length: at speed 3 about 0.05 is left at the end. The lower
// bound keeps a length of 0 from dividing by zero.
float Decay(double t, float length, float speed) {
  return static_cast<float>(std::exp(-speed * t / std::max(0.05f, length)));
}

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float MidiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A looped tune: a bass note per bar and a pentatonic melody in eighths, drawn from the
// clip's seed, four bars long.
float Music(const SoundShape& shape, double t) {
  static const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  const double beat = 0.25;
  // At t = 2.6 the step is 10, inStep is 0.1 and the bar is 1.
  const auto step = static_cast<std::uint32_t>(t / beat);
  const double inStep = t - static_cast<double>(step) * beat;
  const std::uint32_t bar = (step / 8) % 4;
  // The step wraps at 32, so the melody repeats every 8 seconds. Nothing is stored: the same seed
  // and step give the same note.
  std::uint32_t h = shape.seed ^ ((step % 32) * 2654435761u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  const int root = 50 + static_cast<int>(shape.seed % 7);
  const int chord[] = {0, 5, 7, 3};
  // With a root of 50 in bar 1, the bass is 43 and the lead starts from 67.
  const int bass = root + chord[bar] - 12;
  const int lead = root + 12 + chord[bar] + scale[h % 8];
  const bool rest = (h >> 8) % 5 == 0;
  const double bassPhase = t * MidiHz(bass);
  const float b = Saw(bassPhase) * 0.25f + static_cast<float>(std::sin(kTau * bassPhase)) * 0.35f;
  const float l = rest ? 0.0f
                       : static_cast<float>(std::sin(kTau * t * MidiHz(lead))) *
                             static_cast<float>(std::exp(-inStep * 9.0)) * 0.45f;
  // The parts peak at 0.6 and 0.45, so the result stays within about 0.63.
  return (b + l) * 0.6f;
}

}  // namespace

SoundShape ShapeFor(const std::string& clipName, float length) {
  std::string lower = clipName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  SoundShape shape;
  shape.length = length;
  // The seed is never 0. It comes from the name as written, while the kind ignores case, so
  // "Click" and "click" share a kind but not a seed.
  shape.seed = Hash(clipName) | 1u;
  shape.hz = 300.0f + static_cast<float>(shape.seed % 600u);
  using K = SoundShape::Kind;
  // The first match wins, so order matters: "EngineStart" also contains "engine" and has to be
  // tested before it.
  if (Has(lower, "music")) {
    shape.kind = K::Music;
  } else if (Has(lower, "explosion") || Has(lower, "crash")) {
    shape.kind = K::Noise;
  } else if (Has(lower, "enginestart") || (Has(lower, "engine") && Has(lower, "start"))) {
    shape.kind = K::EngineStart;
  } else if (Has(lower, "engine")) {
    shape.kind = K::Engine;
    shape.hz = 62.0f;
  } else if (Has(lower, "lean") || Has(lower, "whoosh") || Has(lower, "swish")) {
    shape.kind = K::Swish;
  } else if (Has(lower, "click") || Has(lower, "tap")) {
    shape.kind = K::Click;
    shape.hz = 1250.0f;
  } else if (Has(lower, "chime") || Has(lower, "complete") || Has(lower, "win")) {
    shape.kind = K::Chime;
    shape.hz = 660.0f;
  } else if (Has(lower, "shield") || Has(lower, "hit")) {
    shape.kind = K::Metal;
    shape.hz = 700.0f + static_cast<float>(shape.seed % 300u);
  }
  return shape;
}

float Sample(const SoundShape& shape, double t, bool loop, SynthState& state) {
  using K = SoundShape::Kind;
  const float len = shape.length;
  const float edges = loop ? 1.0f : Edges(t, len);
  float out = 0.0f;
  switch (shape.kind) {
    case K::Tone:
      out = static_cast<float>(std::sin(kTau * shape.hz * t)) * Decay(t, len, 3.0f) * 0.5f;
      break;
    // The filter value moves part of the way to each new noise value: 0.38 at t = 0, about 0.09 at
    // the end. Smaller moves let less treble through.
    case K::Noise: {
      // Low-passed noise that darkens as it fades, with a thump under it.
      state.low += (Noise(state) - state.low) * (0.08f + 0.3f * Decay(t, len, 4.0f));
      out = state.low * 1.6f * Decay(t, len, 3.5f) + static_cast<float>(std::sin(kTau * 55.0 * t)) * Decay(t, len, 8.0f);
      break;
    }
    case K::Engine: {
      const double phase = shape.hz * t;
      // The second saw is slightly off the octave, so at 62 Hz it beats against the first about
      // 0.6 times a second.
      out = (Saw(phase) * 0.5f + Saw(phase * 2.01) * 0.25f + static_cast<float>(std::sin(kTau * phase)) * 0.3f) * 0.3f;
      break;
    }
    case K::EngineStart: {
      const double sweep = 50.0 + 90.0 * std::min(1.0, t / std::max(0.1f, len));
      const double phase = sweep * t;
      out = (Saw(phase) * 0.5f + Saw(phase * 1.5) * 0.2f) * 0.45f * static_cast<float>(std::min(1.0, t * 6.0));
      break;
    }
    case K::Swish: {
      state.low += (Noise(state) - state.low) * 0.12f;
      // Half a sine wave: 0 at both ends and 1 in the middle. Dividing needs a length above 0,
      // which Mix checks first.
      const float swell = loop ? 1.0f : static_cast<float>(std::sin(3.14159265 * std::clamp(t / len, 0.0, 1.0)));
      out = state.low * 0.9f * swell;
      break;
    }
    case K::Click:
      out = static_cast<float>(std::sin(kTau * shape.hz * t)) * static_cast<float>(std::exp(-t * 45.0)) * 0.7f;
      break;
    case K::Chime: {
      // Three notes of a major chord, one after another, each ringing on.
      const double gap = std::max(0.06, static_cast<double>(len) / 5.0);
      // A 2 second clip has a gap of 0.4, so from 660 Hz the notes 660, 825 and 990 start at 0,
      // 0.4 and 0.8 seconds.
      const double ratios[] = {1.0, 1.25, 1.5};
      for (int i = 0; i < 3; ++i) {
        const double start = gap * i;
        if (t < start) break;
        const double u = t - start;
        out += static_cast<float>(std::sin(kTau * shape.hz * ratios[i] * u) * std::exp(-u * 4.0)) * 0.35f;
      }
      break;
    }
    case K::Metal:
      out = static_cast<float>(std::sin(kTau * shape.hz * t) * 0.4 + std::sin(kTau * shape.hz * 2.76 * t) * 0.25) *
            Decay(t, len, 5.0f);
      break;
    case K::Music:
      out = Music(shape, t);
      break;
  }
  return out * edges;
}

}  // namespace engine
