#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

class Collider;

// A piece of debris: a small rigid body with an audio source. Its size, its sound (one of
// the manager's explosion clips), pitch and volume are drawn once at creation from the
// engine's unseeded numbers. Every time it is switched on it is thrown by the same change
// of velocity; a volume it enters sounds it always from 0.7 s to 1.7 s after that, else one
// entry in ten. Switched off it stops and goes back to its place, its rotation kept.
class ExplosionDebrisControl : public Behaviour {
  ENGINE_COMPONENT(ExplosionDebrisControl, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, float, sizeFactor) = 1.0f;
  FIELD(Setting, float, forceFactor) = 1.0f;

  // --- state
  FIELD(State, Ref<Rigidbody>, body);
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, Vector3, startLocalPosition);
  // World axes.
  FIELD(State, Vector3, launchVelocity);
  FIELD(State, Ref<AudioSource>, audioSource);
  // Every entry sounds.
  FIELD(State, bool, soundWindowOpen) = false;

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations

 private:
  FIELD(State, bool, reportedNoManager_) = false;

  // --- timed routines
  Routine SoundWindowRoutine();
};

}  // namespace engine
