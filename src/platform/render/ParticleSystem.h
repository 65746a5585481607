#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// An emitter. Play while playing is harmless (a thruster asks every physics step);
// the colour applies to particles emitted from now on.
class ParticleSystem final : public Component {
  ENGINE_COMPONENT(ParticleSystem, Component)

 public:
  ParticleSystem() = default;
  // A clone keeps the settings and starts stopped.
  ParticleSystem(const ParticleSystem& other) : Component(other), startColor(other.startColor) {}

  FIELD(Setting, Color, startColor) = Color::white();

  // Ignored on an inactive object, which cannot emit.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  // Switching the object off stops the emitter.
  void OnEngineDeactivating() override { playing_ = false; }

 private:
  FIELD(State, bool, playing_) = false;
};

}  // namespace engine
