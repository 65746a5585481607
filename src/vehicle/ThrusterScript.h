#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"
#include "vehicle/PlayerScript.h"

namespace engine {

// The thruster effect among the hover body's descendants: plays its particles while the
// thruster is on. Nothing stops them; how long they keep emitting is the emitter's own.
class ThrusterScript : public Behaviour {
  ENGINE_COMPONENT(ThrusterScript, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // On its own object or a parent.
  FIELD(State, Ref<PlayerScript>, player);
  FIELD(State, Ref<ParticleSystem>, particles);

  // --- engine hooks
  void Awake() override;
  void FixedUpdate() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
