#pragma once

#include "platform/math/KeptTurn.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

class Collider;

// A gem on a tile. Its first child is the visible gem, which bobs while the gem waits and
// spins a fixed angle every frame. When the vehicle (tagged "Player") enters its volume the
// gem counts itself with the manager, rises while shrinking for 0.3 s, and hides for the
// rest of the game, through every later showing of its tile. The bob and the collection go
// by the engine's frame time.
class pickableObjectScript : public Behaviour {
  ENGINE_COMPONENT(pickableObjectScript, Behaviour)

 public:
  // --- set by the scene
  // Degrees per frame; a spread of rotationSpeedJitter around it is drawn at creation.
  FIELD(Setting, float, rotationSpeed) = 4.0f;
  FIELD(Setting, float, rotationSpeedJitter) = 1.0f;
  // Peak to peak; halved at creation, after which it is the amplitude.
  FIELD(Setting, float, bounceHeight) = 0.6f;
  // Seconds of one sweep, low to high or high to low.
  FIELD(Setting, float, bouncePeriod) = 1.6f;
  FIELD(Setting, float, riseHeight) = 4.0f;
  FIELD(Setting, bool, collected) = false;

  // --- state
  FIELD(State, Ref<Transform>, visual);
  FIELD(State, Ref<GameObject>, visualObject);
  FIELD(State, Vector3, visualStartPosition);
  FIELD(State, Vector3, visualStartScale);
  FIELD(State, Vector3, collectStartPosition);
  FIELD(State, float, baseHeight) = 0.0f;
  FIELD(State, float, bounceTime) = 0.0f;

  // --- engine hooks
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations

 private:
  // The visual hidden and back at its creation pose.
  void HideVisual();

  // The turn of one frame's spin.
  FIELD(State, KeptTurn, spinTurn_);

  // --- timed routines
  Routine CollectRoutine();
};

}  // namespace engine
