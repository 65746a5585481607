#include "scenes/SwipeScene.h"

#include "platform/physics/Rigidbody.h"
#include "platform/world/World.h"
#include "scenes/SmallScene.h"
#include "vehicle/NewSwipeController.h"

namespace engine {

SwipeScene BuildSwipeScene(World& world) {
  SwipeScene scene;
  scene.ground = BeginSmallScene(world, "Swipe", Vector3(40.0f, 1.0f, 200.0f));

  scene.player = BuildBody(world, "Player", Vector3(0.0f, 0.5f, 0.0f), Vector3(1.0f, 1.0f, 2.0f), true);
  scene.model = world.CreateObject("Model", scene.player)->transform();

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
  if (controller->player && !controller->player->GetComponent<Rigidbody>()) {
    breaches.push_back(controller->player->name() + ": the swiped body has no Rigidbody");
  }
  if ((controller->faceMovement || controller->flattenRotation) && !controller->turnedModel) {
    breaches.push_back(controller->name() + ": NewSwipeController turns a model but turnedModel is not set");
  }
  return breaches;
}

}  // namespace engine
