#include "scenes/RotateAroundScene.h"

#include "platform/world/World.h"
#include "scenes/SmallScene.h"
#include "vehicle/NewRotateAroundController.h"

namespace engine {

RotateAroundScene BuildRotateAroundScene(World& world) {
  RotateAroundScene scene;
  scene.ground = BeginSmallScene(world, "RotateAround", Vector3(40.0f, 1.0f, 40.0f));

  scene.player = world.CreateObject("Player");
  scene.player->transform()->SetPosition(Vector3(0.0f, 1.0f, -10.0f));
  NewRotateAroundController* controller = scene.player->AddComponent<NewRotateAroundController>();
  controller->player = scene.player->transform();
  controller->pitchOrbits = true;
  controller->pitchSpeed = 3.0f;
  scene.controller = controller;

  scene.breaches = ValidateRotateAroundScene(world, scene);
  FinishSmallScene(world, scene.breaches);
  return scene;
}

std::vector<std::string> ValidateRotateAroundScene(const World& world, const RotateAroundScene& scene) {
  std::vector<std::string> breaches = UnsetRequiredFields(world);
  if (!scene.controller) breaches.push_back("no NewRotateAroundController");
  return breaches;
}

}  // namespace engine
