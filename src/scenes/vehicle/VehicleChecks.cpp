/*
 * Tests built riders, vehicle models and the two kinds of player vehicle against what their
 * scripts need, and reports each miss as a text. Model checks run the shared shape check first,
 * then look for behaviours at fixed child positions. The vehicle checks return early where later
 * lines would use a missing object; other misses are gathered in one pass. The two vehicle checks
 * share the rules on name, tag, parent and collider count but ask for different bodies and
 * scripts.
 */
#include "scenes/vehicle/VehicleChecks.h"

#include <string>

#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/VehicleModelShape.h"
#include "vehicle/PlayerInstanciator.h"
#include "vehicle/RagdollHelper.h"
#include "vehicle/SmoothFollow.h"
#include "vehicle/SwipeController.h"
#include "vehicle/axleScript.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

void CheckRider(const GameObject& rider, const std::string& name, SceneCheck& check) {
  check.That(rider.GetComponent<RagdollHelper>() != nullptr, name + ": the rider has no RagdollHelper");
  CheckRiderShape(rider, name, check);
}

void CheckVehicleModel(const GameObject& model, const std::string& name, SceneCheck& check) {
  CheckVehicleModelShape(model, name, check);
  const Transform* mesh = ChildAt(&model, 0);
  // One axleScript anywhere below child 0 is enough, inactive wheels included, although
  // BuildVehicleModel adds two.
  check.That(mesh && !mesh->gameObject()->GetComponentsInChildren<axleScript>(true).empty(),
             name + ": no wheel with an axleScript");
  const Transform* rider = ChildAt(&model, 1);
  // Unlike the wheels' scripts, the helper must be on child 1 itself; one deeper in the rider does
  // not count.
  check.That(rider && rider->gameObject()->GetComponent<RagdollHelper>() != nullptr,
             name + ": the rider at child 1 has no RagdollHelper");
}

void CheckVehicle(const GameObject* player, const GameObject* root, SceneCheck& check) {
  if (!check.That(player != nullptr, "vehicle: missing")) return;
  check.That(player->name() == "Player", "vehicle: named \"" + player->name() + "\", not \"Player\"");
  check.That(player->CompareTag("Player"), "vehicle: tagged \"" + player->tag() + "\", not \"Player\"");
  // Only a direct child passes, and a null root fails as well.
  check.That(root && player->transform()->parent() == root->transform(), "vehicle: not a child of the gameplay root");
  // Counts the player's own object only, so the activator's box on a child does not break the
  // rule.
  check.That(player->GetComponents<Collider>().size() == 1, "vehicle: not exactly one collider");
  const Rigidbody* body = player->GetComponent<Rigidbody>();
  check.That(body && body->isKinematic(), "vehicle: no kinematic body");

  const turnPlayerScript* vehicle = player->GetComponent<turnPlayerScript>();
  // Everything below reads the script's fields, so a missing script ends the check here and the
  // activator goes unreported too.
  if (!check.That(vehicle != nullptr, "vehicle: no turnPlayerScript")) return;
  check.That(bool(vehicle->steeringPivot), "vehicle: no steering pivot");
  // The holder is found by index, not by name. BuildVehicle makes it the first child of "Model";
  // an object added there before it would push it off index 0.
  const Transform* holder = vehicle->modelObject ? ChildAt(vehicle->modelObject.get(), 0) : nullptr;
  check.That(holder && holder->gameObject()->GetComponent<PlayerInstanciator>(),
             "vehicle: no model holder at modelObject / 0");
  // The camera object may be a mount instead of the camera itself, so only the follow script and
  // its target are asked for, not a Camera.
  const SmoothFollow* follow = vehicle->cameraObject ? vehicle->cameraObject->GetComponent<SmoothFollow>() : nullptr;
  check.That(follow && follow->target, "vehicle: the camera object has no follow camera with a target");
  check.That(vehicle->engineSound && vehicle->leanSound, "vehicle: engine or lean sound missing");
  check.That(vehicle->boostEffect && vehicle->crashEffect && vehicle->wallHitEffect, "vehicle: an effect is missing");

  const Transform* activatorAt = player->transform()->Find("ObstacleActivator");
  const GameObject* activator = activatorAt ? activatorAt->gameObject() : nullptr;
  if (!check.That(activator && activator->name() == "ObstacleActivator", "vehicle: no \"ObstacleActivator\"")) return;
  const auto* trigger = activator->GetComponent<BoxCollider>();
  check.That(trigger && trigger->isTrigger, "ObstacleActivator: no trigger volume");
  // Overlaps are found once per physics step, so a volume thinner than the distance covered in one
  // step could jump past an obstacle without touching it. BuildVehicle uses exactly kVolumeDepth,
  // which passes.
  check.That(trigger && trigger->size.z >= layout::kVolumeDepth, "ObstacleActivator: thinner than a step at top speed");
  check.That(trigger && trigger->size.x >= layout::kActivatorWidth,
             "ObstacleActivator: narrower than the road on either side of the vehicle");
  // Without a body of its own its volume would report to the vehicle.
  check.That(activator->GetComponent<Rigidbody>() != nullptr, "ObstacleActivator: no body of its own");
  // Strictly greater: a distance equal to the vehicle's length fails. The length is the layout's
  // default, not a size given in VehicleOptions.
  check.That(activator->transform()->localPosition().z > layout::kVehicleSize.z,
             "ObstacleActivator: not ahead of the vehicle");
}

// Looks at less than CheckVehicle: the body may be of any kind, and the follow camera, trail and
// effects are not checked, so a vehicle built without a camera still passes.
void CheckSwipeVehicle(const GameObject* player, const GameObject* root, SceneCheck& check) {
  if (!check.That(player != nullptr, "vehicle: missing")) return;
  check.That(player->name() == "Player", "vehicle: named \"" + player->name() + "\", not \"Player\"");
  check.That(player->CompareTag("Player"), "vehicle: tagged \"" + player->tag() + "\", not \"Player\"");
  check.That(root && player->transform()->parent() == root->transform(), "vehicle: not a child of the gameplay root");
  // Its first sideways step is its x: anywhere else it drifts from the first frame on.
  check.That(Mathf::Abs(player->transform()->position().x) < 1e-4f, "vehicle: not at x = 0");
  check.That(player->GetComponents<Collider>().size() == 1, "vehicle: not exactly one collider");
  check.That(player->GetComponent<Rigidbody>() != nullptr, "vehicle: no body");
  check.That(player->GetComponent<SwipeController>() != nullptr, "vehicle: no SwipeController");
  // The holder may be at any depth here, since BuildSwipeVehicle nests it as "Model" / "Visual" /
  // "ModelHolder". Only the tilting model is bound to an index.
  const Transform* model = ChildAt(player, 0);
  check.That(model && model->gameObject()->GetComponentInChildren<PlayerInstanciator>(true),
             "vehicle: no model with a model holder at child 0 to tilt");
}

}  // namespace engine
