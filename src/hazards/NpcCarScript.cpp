/*
 * Runs one car of a traffic lane: builds its body from a randomly picked model, tints it and
 * drives it round the lane without end. Awake gathers the lane's speed source, the model count and
 * the colour index, which SpawnModel, NPC and Start then use. Each enable throws away the old
 * model and builds a new one, but the colour index is drawn once and stays with the slot. Missing
 * data is logged and leaves the car standing, unbuilt or untinted.
 */
#include "hazards/NpcCarScript.h"

#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// The renderers' own copies of the vehicle models' glow material carry this name.
constexpr const char* kGlowMaterial = "PlayerGlow (Instance)";
}  // namespace

void NpcCarScript::Awake() {
  RegisterMessage("NPC", &NpcCarScript::NPC);
  cachedTransform = transform();
  startLocalPosition = transform()->localPosition();
  const CasualGameManager* manager = CasualGameManager::Instance();
  carModelCount = manager ? static_cast<int>(manager->vehicleModels.size()) : 0;
  const Transform* parent = transform()->parent();
  speedSource = parent ? parent->gameObject()->GetComponent<CarSpeedSpawner>() : nullptr;
  // Five colours give an index from 0 to 3. Without a manager the count is 0 and the index may fit
  // no list, which is why NPC() checks it before use.
  const int colorCount = manager ? static_cast<int>(manager->backgroundColors.size()) : 0;
  // The upper end is excluded: the last colour of the list never tints traffic.
  glowColorIndex = world().random().Range(0, colorCount - 1);
}

void NpcCarScript::Start() {
  if (speedSource) {
    // Read once, so a later change of the lane's speed does not reach this car.
    speed = speedSource->speed;
  } else if (!reportedNoLane_) {
    reportedNoLane_ = true;
    Debug::LogWarning("NpcCarScript: no CarSpeedSpawner on the parent of " + name() + "; the car stands still");
  }
}

void NpcCarScript::OnEnable() {
  transform()->SetLocalPosition(startLocalPosition);
  if (randomizeCar) SpawnModel();
}

void NpcCarScript::Update() {
  Transform* self = cachedTransform.get();
  self->Translate(Vector3::forward() * (speed * world().time().deltaTime()), Space::Self);
  Vector3 local = self->localPosition();
  // With a limit of 60, a car at 60.3 reappears at -59. Landing one unit inside the far end keeps
  // it from counting as past that end and being sent straight back; the overshoot of 0.3 is
  // dropped.
  if (local.x > wrapLimit) {
    local.x = -(wrapLimit - 1.0f);
  } else if (local.x < -wrapLimit) {
    local.x = wrapLimit - 1.0f;
  } else {
    return;
  }
  self->SetLocalPosition(local);
}

void NpcCarScript::OnDisable() { transform()->SetLocalPosition(startLocalPosition); }

void NpcCarScript::SpawnModel() {
  // Removes every child, not just the last modelInstance, and does so before the checks below, so
  // a slot that finds no model ends up without a car.
  for (Transform* child : transform()->children()) world().Destroy(child->gameObject());
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager || carModelCount <= 0) {
    if (!reportedNoModels_) {
      reportedNoModels_ = true;
      Debug::LogWarning("NpcCarScript: no vehicle models for " + name() + "; it builds no car");
    }
    return;
  }
  // With a single model the manager gives 0 again rather than look for another value.
  const int index = manager->GetObstacle(0, carModelCount);
  // The count dates from Awake, so the index is tested against the list as it is now.
  const GameObject* model = index >= 0 && index < static_cast<int>(manager->vehicleModels.size())
                                ? manager->vehicleModels[static_cast<std::size_t>(index)].get()
                                : nullptr;
  if (!model) {
    Debug::LogWarning("NpcCarScript: no vehicle model " + std::to_string(index) + " for " + name());
    return;
  }
  // Cloned loose and then taken in with its world pose, so that a scaled lane does not
  // resize the car.
  modelInstance = world().Instantiate(*model, transform()->position(), transform()->rotation());
  modelInstance->transform()->SetParent(transform(), true);
  // The direct call below tints the car at once. The routine's broadcast at the end of the frame
  // runs NPC() here a second time and also reaches handlers on the model.
  StartRoutine(NotifyNpcRoutine(), "NotifyNpcRoutine");
  NPC();
}

void NpcCarScript::NPC() {
  if (!randomizeCar) return;
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager || glowColorIndex < 0 || glowColorIndex >= static_cast<int>(manager->backgroundColors.size())) {
    if (!reportedNoColors_) {
      reportedNoColors_ = true;
      Debug::LogWarning("NpcCarScript: no colour " + std::to_string(glowColorIndex) + " in backgroundColors for " +
                        name() + "; its car is not tinted");
    }
    return;
  }
  const Color color = manager->backgroundColors[static_cast<std::size_t>(glowColorIndex)];
  for (Renderer* renderer : GetComponentsInChildren<Renderer>()) {
    // The whole list is fetched and handed back, so materials with other names keep their slots
    // and colours.
    materials = renderer->materials();
    for (const std::shared_ptr<Material>& material : materials) {
      if (material && material->name == kGlowMaterial) material->color = color;
    }
    renderer->SetMaterials(materials);
  }
}

Routine NpcCarScript::NotifyNpcRoutine() {
  co_await WaitForEndOfFrame();
  gameObject()->BroadcastMessage("NPC");
  Debug::Log("sending");
}

}  // namespace engine
