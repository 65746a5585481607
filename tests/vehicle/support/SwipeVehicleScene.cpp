/*
 * Builds the swipe vehicle from the game scene's own builders, checks it against the game scene's
 * own rules, and then drives it by hand. The constructor opens the load and leaves it open; Wake()
 * ends it and runs one frame. Finger calls and added volumes take effect only through a later
 * Step().
 */
#include "support/SwipeVehicleScene.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/SceneServices.h"
#include "scenes/manager/ManagerPieces.h"
#include "scenes/vehicle/VehicleChecks.h"

namespace enginetest {

using namespace engine;

SwipeVehicleScene::SwipeVehicleScene(SwipeVehicleSceneOptions options) {
  UseScriptedAdvertising(world);
  world.BeginLoad();
  manager = BuildManagerObject(world).manager;
  GameObject* templates = MakeObject(world, "Templates", nullptr, false);
  manager->vehicleModels.push_back(BuildVehicleModel(world, templates, 0, std::make_shared<Material>("PlayerGlow")));
  gameplayRoot = MakeObject(world, "Gameplay", nullptr);
  if (options.road) road = MakeObject(world, "Road", nullptr)->AddComponent<RoadStandIn>();

  SwipeVehicleOptions vehicleOptions;
  vehicleOptions.start = options.start;
  parts = BuildSwipeVehicle(world, gameplayRoot, MakeObject(world, "GameCamera", nullptr), vehicleOptions);
  vehicle = parts.vehicle;
  vehicleObject = parts.player;

  SceneCheck check;
  // Needs the finished vehicle under its root, so it runs after all building; both checks gather
  // into one list, reported below.
  CheckSwipeVehicle(parts.player, gameplayRoot, check);
  // The manager is a stand-in: the vehicle reads only its model list and its run state.
  CheckRequiredFields(world, check, {manager});
  // With start.x = 2 a breach whose text holds "x = 0" is passed over; with start.x = 0 the same
  // text fails the test.
  for (const std::string& breach : check.breaches()) {
    // A start off x = 0 is what the options ask for.
    if (options.start.x != 0.0f && breach.find("x = 0") != std::string::npos) continue;
    // Does not stop the constructor, so one run reports each unexpected breach and the scene is
    // still usable afterwards.
    ADD_FAILURE() << "SwipeVehicleScene: " << breach;
  }
}

void SwipeVehicleScene::Wake() {
  world.EndLoad();
  Step();
}

void SwipeVehicleScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

void SwipeVehicleScene::RestartRun(bool resumed) {
  // The flag has to be in place before the root is enabled again, since the run begins on that
  // switch.
  manager->resumedRun = resumed;
  gameplayRoot->SetActive(false);
  gameplayRoot->SetActive(true);
}

void SwipeVehicleScene::FingerDown(Vector2 at) {
  finger_ = at;
  world.input().FingerDown(0, finger_);
}

void SwipeVehicleScene::FingerMoveBy(Vector2 delta) {
  finger_ = finger_ + delta;
  world.input().FingerMove(0, finger_);
}

GameObject* SwipeVehicleScene::AddVolume(const std::string& tag, Vector3 position, GameObject* parent) {
  GameObject* volume = MakeObject(world, tag, parent);
  volume->SetTag(tag);
  volume->transform()->SetPosition(position);
  volume->AddComponent<BoxCollider>()->isTrigger = true;
  return volume;
}

}  // namespace enginetest
