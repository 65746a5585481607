/*
 * Goes through the camera scripts of a world, inactive ones included, and reports each broken
 * expectation to the shared check under the path of its object. The four loops do not depend on
 * each other, so a failure in one does not hide the rest, and a world without a given script
 * passes that part silently. Look-at targets are searched by name from the roots down, with
 * activity worked out from the objects' own flags.
 */
#include "scenes/vehicle/CameraChecks.h"

#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/FieldCheck.h"
#include "platform/world/World.h"
#include "presentation/CameraLevelScript.h"
#include "presentation/CameraSideMovementTest.h"
#include "presentation/SimpleLookAtScript.h"
#include "presentation/cameraPositionChange.h"
#include "scenes/common/SceneCheck.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

namespace {

// Active with all its ancestors; the world's own lookup sees nothing before the load ends.
bool ActiveAtLoad(const GameObject& object) {
  // Starts at the object itself, so its own flag counts too: an active child under an inactive
  // root gives false.
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    if (!t->gameObject()->activeSelf()) return false;
  }
  return true;
}

// The walk includes inactive objects so that ActiveAtLoad alone decides. With duplicate names one
// active match is enough, even if an inactive namesake comes first.
bool NamedActiveObject(const World& world, const std::string& name) {
  bool found = false;
  for (const Transform* root : world.roots()) {
    for (const Transform* t : root->GetComponentsInChildren<Transform>(true)) {
      found = found || (t->name() == name && ActiveAtLoad(*t->gameObject()));
    }
  }
  return found;
}

}  // namespace

void CheckCameras(const World& world, SceneCheck& check) {
  for (const cameraPositionChange* rig : world.FindObjectsOfType<cameraPositionChange>(true)) {
    const std::string name = ObjectPath(*rig->gameObject()) + ": the camera rig";
    // Extra anchors pass; only a shorter list is reported. The message spells out the number, so
    // it has to change together with kAnchors.
    check.That(rig->cameraPositions.size() >= cameraPositionChange::kAnchors,
               name + " has " + std::to_string(rig->cameraPositions.size()) + " anchors, fewer than 11");
    check.That(rig->transitionTime > 0.0f,
               name + "'s transitionTime is not above 0, so its transitions do not move it");
  }
  for (const CameraSideMovementTest* side : world.FindObjectsOfType<CameraSideMovementTest>(true)) {
    const std::string name = ObjectPath(*side->gameObject()) + ": the side camera";
    // Only exactly 0 fails; a negative divisor passes.
    check.That(side->leanDivisor != 0.0f, name + " has a leanDivisor of 0");
    // A side camera without a player passes, as AddSideCamera stores whatever pointer it gets,
    // null included.
    if (side->player) {
      check.That(side->player->GetComponent<turnPlayerScript>() != nullptr, name + "'s player has no turnPlayerScript");
    }
  }
  for (const CameraLevelScript* fit : world.FindObjectsOfType<CameraLevelScript>(true)) {
    // The Camera must be on the same object as the script, which is where FitToScreen puts it.
    check.That(fit->GetComponent<Camera>() != nullptr,
               ObjectPath(*fit->gameObject()) + ": a field-of-view fit without a Camera");
  }
  for (const SimpleLookAtScript* look : world.FindObjectsOfType<SimpleLookAtScript>(true)) {
    check.That(NamedActiveObject(world, look->targetName),
               ObjectPath(*look->gameObject()) + ": no active object named \"" + look->targetName + "\" to look at");
  }
}

}  // namespace engine
