#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Gives the particle system on its object the level's secondary theme colour each time it is
// enabled; particles already out keep theirs.
class ParticleColorInheritor : public Behaviour {
  ENGINE_COMPONENT(ParticleColorInheritor, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene

  // --- state
  // Taken at creation.
  FIELD(State, Ref<ParticleSystem>, particles);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations

 private:
  FIELD(State, bool, reportedNoManager_) = false;

  // --- timed routines
};

}  // namespace engine
