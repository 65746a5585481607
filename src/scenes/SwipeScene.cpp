/*
 * Places a kinematic body on a long strip of ground and gives the swipe controller that body to
 * move and a separate child model to turn. Validation checks that both links are usable, and
 * FinishSmallScene then logs what it found and ends the load.
 */
#include "scenes/SwipeScene.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/SmallScene.h"
#include "scenes/common/SceneLooks.h"
#include "vehicle/NewSwipeController.h"

namespace engine {

namespace {

// Where the controller stops the goal on either side.
constexpr float kGoalLimit = 13.0f;

}  // namespace

SwipeScene BuildSwipeScene(World& world) {
  SwipeScene scene;
  scene.ground = BeginSmallScene(world, "Swipe", Vector3(40.0f, 1.0f, 200.0f));

  scene.player = BuildBody(world, "Player", Vector3(0.0f, 0.5f, 0.0f), Vector3(1.0f, 1.0f, 2.0f), true);
  // The model is a child of its own so that it can turn without turning the body and its collider.
  scene.model = world.CreateObject("Model", scene.player)->transform();
  AddShapeLook(world, scene.model->gameObject(), "Look", Mesh::Box(), Vector3(1.0f, 1.0f, 2.0f),
               MakeColorMaterial("Vehicle", Color(0.95f, 0.45f, 0.15f)));
  const auto edge = MakeColorMaterial("Edge", Color(0.95f, 0.95f, 0.9f));
  for (float x : {-kGoalLimit, kGoalLimit}) {
    // The position is local to the ground, whose centre lies at y = -0.5, so 0.5 brings the
    // strip's middle to y = 0 and half its 0.02 thickness shows above the surface. At 13 units out
    // it lies well inside the ground, which reaches 20 either side.
    AddShapeLook(world, scene.ground, "Edge", Mesh::Box(), Vector3(0.3f, 0.02f, 200.0f), edge, Vector3(x, 0.5f, 0.0f));
  }
  // High and far enough back to see the body from one side's limit to the other's.
  AddFacingCamera(world, "Camera", Vector3(0.0f, 22.0f, -28.0f), Vector3(0.0f, 0.0f, 6.0f),
                  Color(0.55f, 0.75f, 0.95f));

  NewSwipeController* controller = scene.player->AddComponent<NewSwipeController>();
  controller->player = scene.player->transform();
  controller->steeringEnabled = true;
  controller->verticalEnabled = true;  // a vertical drag moves the goal's y only
  controller->faceMovement = true;
  controller->flattenRotation = true;
  controller->turnedModel = scene.model;
  scene.controller = controller;

  scene.breaches = ValidateSwipeScene(world, scene);
  FinishSmallScene(world, scene.breaches);
  return scene;
}

std::vector<std::string> ValidateSwipeScene(const World& world, const SwipeScene& scene) {
  std::vector<std::string> breaches = UnsetRequiredFields(world);
  const NewSwipeController* controller = scene.controller;
  if (!controller) {
    breaches.push_back("no NewSwipeController");
    return breaches;
  }
  // A missing player is skipped here, so GetComponent is called only through a set pointer.
  if (controller->player && !controller->player->GetComponent<Rigidbody>()) {
    breaches.push_back(controller->player->name() + ": the swiped body has no Rigidbody");
  }
  // A model is needed only if one of the two turning options is on; with both off, a null
  // turnedModel passes.
  if ((controller->faceMovement || controller->flattenRotation) && !controller->turnedModel) {
    breaches.push_back(controller->name() + ": NewSwipeController turns a model but turnedModel is not set");
  }
  return breaches;
}

}  // namespace engine
