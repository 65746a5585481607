#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// The holder of the player's vehicle model: clones the chosen model from the manager's
// list under itself when enabled and whenever the manager announces a model change, and
// removes it when disabled.
class PlayerInstanciator : public Behaviour {
  ENGINE_COMPONENT(PlayerInstanciator, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, bool, animatorEnabled) = false;
  FIELD(Setting, int, trailerIndex) = 0;

  // --- state
  FIELD(State, Ref<GameObject>, modelInstance);
  FIELD(State, Ref<Transform>, vehicleHolder);
  FIELD(State, int, modelCount) = 12;  // the length of the manager's model list, at creation
  FIELD(State, Ref<Animator>, animator);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- operations
  // Rebuilds the model of the manager's selection; the handler of PlayerModelChanged.
  void SpawnModel();
  // Shows the next model of the whole list, whatever is selected; for scene controls.
  void TrailerChange();
  // Paints every active renderer under the holder with the manager's not-owned material.
  void NotOwned();
  void ToggleBought(bool owned);

 private:
  void DestroyModels();
  // Null with one log line when the list has no such entry.
  const GameObject* Template(int index);
  GameObject* CloneAtHolder(const GameObject& model);

  FIELD(State, bool, reportedBadModel_) = false;
  FIELD(State, bool, reportedNoMaterial_) = false;

  // --- timed routines
};

}  // namespace engine
