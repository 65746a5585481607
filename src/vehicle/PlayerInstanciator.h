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
  ENGINE_COMPONENT(PlayerInstanciator, modelInstance, vehicleHolder, animator)

 public:
  bool animatorEnabled = false;
  Ref<GameObject> modelInstance;
  Ref<Transform> vehicleHolder;
  int trailerIndex = 0;
  int modelCount = 12;  // the length of the manager's model list, at creation
  Ref<Animator> animator;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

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

  bool reportedBadModel_ = false;
  bool reportedNoMaterial_ = false;
};

}  // namespace engine
