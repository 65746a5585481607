#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

class Collider;

// Drives its object forward a fixed distance every frame; inside a trigger volume tagged
// "ObstaclePassPoint", while a finger touches the screen, it swings the object round that
// volume's position instead, 4 degrees per frame, with the skid effect shown.
class SkidController : public Behaviour {
  ENGINE_COMPONENT(SkidController, Behaviour)

 public:
  // --- set by the scene
  // Per frame, not scaled by the frame time.
  FIELD(Setting, float, speed) = 0.0f;
  FIELD(Required, Ref<GameObject>, skidEffect);

  // --- state
  FIELD(State, bool, inTurnZone) = false;
  // The volume last entered: the centre of the swing.
  FIELD(State, Ref<Transform>, turnPost);

  // --- engine hooks
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // --- operations

 private:
  // A post destroyed or switched off no longer holds the object in its zone.
  bool PostStands() const;
  void ShowSkid(bool shown);

  // --- timed routines
};

}  // namespace engine
