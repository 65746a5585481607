#pragma once

#include <memory>
#include <vector>

#include "hazards/CarSpeedSpawner.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// A car slot of a traffic lane (its parent carries the CarSpeedSpawner). Every enable puts
// it back at its start and, with randomizeCar, clones one of the manager's vehicle models
// under it, chosen from the seeded obstacle sequence, tints the model's "PlayerGlow
// (Instance)" materials with a colour of the manager's list, and at the end of the frame
// sends "NPC" to itself and the model, whose wheels then spin as traffic. Every frame it
// drives along its own forward axis at the lane's speed and wraps at the lane's ends.
class NpcCarScript : public Behaviour {
  ENGINE_COMPONENT(NpcCarScript, Behaviour)

 public:
  // --- set by the scene
  // Clone and tint a model at every enable.
  FIELD(Setting, bool, randomizeCar) = true;

  // --- state
  FIELD(State, Ref<GameObject>, modelInstance);
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, Vector3, startLocalPosition);
  // World units per second, the lane's, taken before the first frame.
  FIELD(State, float, speed) = 0.0f;
  FIELD(State, int, carModelCount) = 0;
  // Bound of the lane along the parent's x axis.
  FIELD(State, float, wrapLimit) = 60.0f;
  FIELD(State, Ref<CarSpeedSpawner>, speedSource);
  // The working copy of the material list of the renderer being tinted.
  FIELD(State, std::vector<std::shared_ptr<Material>>, materials);
  // Into the manager's backgroundColors; the last colour of the list is never drawn.
  FIELD(State, int, glowColorIndex) = 0;

  // --- engine hooks
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // --- operations
  // Tints the glow materials of the slot and its active descendants; also the handler of
  // the "NPC" message.
  void NPC();
  void SpawnModel();

 private:
  FIELD(State, bool, reportedNoLane_) = false;
  FIELD(State, bool, reportedNoModels_) = false;
  FIELD(State, bool, reportedNoColors_) = false;

  // --- timed routines
  Routine NotifyNpcRoutine();
};

}  // namespace engine
