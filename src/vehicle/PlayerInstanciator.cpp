/*
 * Keeps one vehicle model under its holder. Enabling subscribes to the manager's model change and
 * builds the selected model; disabling removes the model and the subscription. Both ways of
 * showing a model clear the holder first, look the template up in the manager's list, then clone
 * it, so a failed lookup leaves the holder empty. The holder reference is set on creation, before
 * any of this can build something.
 */
#include "vehicle/PlayerInstanciator.h"

#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"

namespace engine {

void PlayerInstanciator::Awake() {
  animator = GetComponent<Animator>();
  if (animator) {
    animator->SetEnabled(animatorEnabled);
  } else {
    Debug::Log("PlayerInstanciator: no Animator on " + name() + "; the holder shows its model without one");
  }
  vehicleHolder = transform();
  if (const CasualGameManager* manager = CasualGameManager::Instance()) {
    modelCount = static_cast<int>(manager->vehicleModels.size());
  } else {
    Debug::LogWarning("PlayerInstanciator: no game manager when " + name() + " was created; it builds no model");
  }
}

void PlayerInstanciator::OnEnable() {
  CasualGameManager::PlayerModelChanged.Subscribe<&PlayerInstanciator::SpawnModel>(this);
  SpawnModel();
}

void PlayerInstanciator::OnDisable() {
  DestroyModels();
  CasualGameManager::PlayerModelChanged.Unsubscribe<&PlayerInstanciator::SpawnModel>(this);
}

void PlayerInstanciator::DestroyModels() {
  if (!vehicleHolder) return;
  // Removes every child and not just the last clone, so anything else placed under the holder goes
  // too.
  for (Transform* child : vehicleHolder->children()) world().Destroy(child->gameObject());
}

const GameObject* PlayerInstanciator::Template(int index) {
  const CasualGameManager* manager = CasualGameManager::Instance();
  const GameObject* model = nullptr;
  // Checks against the live list rather than the count stored at creation, so a list that has
  // shrunk since cannot be read past its end.
  if (manager && index >= 0 && index < static_cast<int>(manager->vehicleModels.size())) {
    model = manager->vehicleModels[static_cast<std::size_t>(index)].get();
  }
  if (!model && !reportedBadModel_) {
    reportedBadModel_ = true;
    const int count = manager ? static_cast<int>(manager->vehicleModels.size()) : 0;
    Debug::LogWarning("PlayerInstanciator: no vehicle model " + std::to_string(index) + " among " +
                      std::to_string(count) + "; " + name() + " shows none");
  }
  return model;
}

GameObject* PlayerInstanciator::CloneAtHolder(const GameObject& model) {
  GameObject* clone = world().Instantiate(model, vehicleHolder->position(), vehicleHolder->rotation());
  modelInstance = clone;
  clone->transform()->SetParent(vehicleHolder.get(), true);
  // Set after parenting, so the scale is relative to the holder: the clone takes the holder's size
  // whatever scale the template had.
  clone->transform()->SetLocalScale(Vector3::one());
  return clone;
}

void PlayerInstanciator::SpawnModel() {
  DestroyModels();
  const CasualGameManager* manager = CasualGameManager::Instance();
  // Without a manager, -1 fails the range check and so ends in the same single log line as a bad
  // selection.
  const GameObject* model = Template(manager ? manager->selectedVehicle : -1);
  if (!model || !vehicleHolder) return;
  CloneAtHolder(*model);
}

void PlayerInstanciator::TrailerChange() {
  // Steps before showing: with three models and a start at 0, the calls show 1, 2, 0, 1. An empty
  // list gives index 0, which the lookup rejects.
  trailerIndex = trailerIndex + 1;
  if (trailerIndex >= modelCount) trailerIndex = 0;
  DestroyModels();
  const GameObject* model = Template(trailerIndex);
  if (!model || !vehicleHolder) return;
  CloneAtHolder(*model)->transform()->SetLocalPosition(Vector3::zero());
}

void PlayerInstanciator::NotOwned() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager || !manager->notOwnedMaterial) {
    if (!reportedNoMaterial_) {
      reportedNoMaterial_ = true;
      Debug::LogWarning("PlayerInstanciator: no not-owned material to paint " + name() + " with");
    }
    return;
  }
  for (Renderer* renderer : GetComponentsInChildren<Renderer>()) {
    std::vector<std::shared_ptr<Material>> slots = renderer->sharedMaterials;
    // Replaces the entries of a copied list, so the renderer keeps its number of slots and each
    // submesh is painted.
    for (auto& slot : slots) slot = manager->notOwnedMaterial;
    renderer->SetMaterials(std::move(slots));
  }
}

void PlayerInstanciator::ToggleBought(bool owned) {
  // The rebuild comes first: a fresh clone carries the template's own materials, which clears
  // earlier paint when the vehicle is owned, and otherwise gives the paint its new target.
  SpawnModel();
  if (!owned) NotOwned();
}

}  // namespace engine
