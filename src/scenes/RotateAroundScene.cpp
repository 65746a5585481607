/*
 * Sets up one controller on a box player that starts away from the origin, so that turning and
 * tilting about that point can be seen. The build fills the scene struct while the load is open,
 * validates it, then hands the breaches to FinishSmallScene, which ends the load.
 */
#include "scenes/RotateAroundScene.h"

#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/SmallScene.h"
#include "scenes/common/SceneLooks.h"
#include "vehicle/NewRotateAroundController.h"

namespace engine {

RotateAroundScene BuildRotateAroundScene(World& world) {
  RotateAroundScene scene;
  scene.ground = BeginSmallScene(world, "RotateAround", Vector3(40.0f, 1.0f, 40.0f));

  scene.player = world.CreateObject("Player");
  scene.player->transform()->SetPosition(Vector3(0.0f, 1.0f, -10.0f));
  AddShapeLook(world, scene.player, "Look", Mesh::Box(), Vector3(1.0f, 1.0f, 2.0f),
               MakeColorMaterial("Turned", Color(0.95f, 0.45f, 0.15f)));
  // The origin the tilt orbits.
  GameObject* pivot = world.CreateObject("Origin");
  // The half-unit lift goes to the look child, not to the pivot, whose own position stays
  // unchanged. The controller is given no reference to this object; it marks the spot for the eye.
  AddShapeLook(world, pivot, "Look", Mesh::Cylinder(), Vector3(0.5f, 0.5f, 0.5f),
               MakeColorMaterial("Origin", Color(0.9f, 0.9f, 0.95f)), Vector3(0.0f, 0.5f, 0.0f));
  AddFacingCamera(world, "Camera", Vector3(0.0f, 30.0f, -26.0f), Vector3::zero(), Color(0.55f, 0.75f, 0.95f));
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
