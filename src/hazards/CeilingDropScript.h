#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

class Collider;

// A block hanging above a straight-road tile: a rigid body held kinematic until it is
// armed and the road has brought it within the run speed plus 75, then left to fall.
// Every entry into a volume tagged "Floor" asks the manager for a ground shake. Back at
// its starting pose, held and unarmed, whenever switched off.
class CeilingDropScript : public Behaviour {
  ENGINE_COMPONENT(CeilingDropScript, Behaviour)

 public:
  // --- set by the scene
  // Falls once in range; usually set by its group's controller.
  FIELD(Setting, bool, armed) = false;

  // --- state
  FIELD(State, Ref<GameObject>, cachedTransform);
  FIELD(State, Vector3, startLocalPosition);
  FIELD(State, Quaternion, startLocalRotation);
  FIELD(State, Ref<Rigidbody>, body);

  // --- engine hooks
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations

 private:
  FIELD(State, bool, reportedNoRoad_) = false;

  // --- timed routines
};

}  // namespace engine
