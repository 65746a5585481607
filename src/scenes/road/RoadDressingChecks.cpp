/*
 * Reports, through the SceneCheck it is given, dressing objects and theme triggers that lack the
 * components they work with. Both kinds of mesh picker go through one template, since the same
 * rule holds for them; a trigger is tested on its own object and on the camera rig it points to.
 * The world is only read, and a failed check does not end the loops.
 */
#include "scenes/road/RoadDressingChecks.h"

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/FieldCheck.h"
#include "platform/world/World.h"
#include "scenes/common/SceneCheck.h"
#include "track/CameraAnchorRig.h"
#include "track/ChangeBackgroundObjectMesh.h"
#include "track/LevelChangeEffectController.h"
#include "track/roadDetailScript.h"

namespace engine {

namespace {

// Finding no Picker in the world passes: the rule is about those that exist.
template <class Picker>
void CheckMeshPickers(const World& world, const char* what, SceneCheck& check) {
  for (const Picker* picker : world.FindObjectsOfType<Picker>(true)) {
    const bool shows = picker->template GetComponent<MeshFilter>() && picker->template GetComponent<MeshRenderer>();
    check.That(shows, ObjectPath(*picker->gameObject()) + ": " + what + " without a MeshFilter and a MeshRenderer");
  }
}

}  // namespace

void CheckRoadDressing(const World& world, SceneCheck& check) {
  CheckMeshPickers<roadDetailScript>(world, "a road detail", check);
  CheckMeshPickers<ChangeBackgroundObjectMesh>(world, "a background object", check);
  for (const LevelChangeEffectController* trigger : world.FindObjectsOfType<LevelChangeEffectController>(true)) {
    const std::string name = ObjectPath(*trigger->gameObject()) + ": the theme trigger";
    bool volume = false;
    // One box marked as a trigger is enough, however many solid ones stand beside it.
    for (const BoxCollider* box : trigger->gameObject()->GetComponents<BoxCollider>()) {
      volume = volume || box->isTrigger;
    }
    check.That(volume, name + " has no trigger volume of its own");
    // The rig is optional here; anchors are asked only of one that is set.
    if (trigger->cameraRig) {
      check.That(trigger->cameraRig->GetComponent<CameraAnchorRig>() != nullptr,
                 name + "'s cameraRig carries no camera anchors");
    }
  }
}

}  // namespace engine
