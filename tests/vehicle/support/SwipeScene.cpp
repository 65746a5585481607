/*
 * Builds a small world by hand around one SwipeController and drives it frame by frame. The
 * constructor leaves the load open, so a test can still change fields; Wake() closes it and runs
 * one frame, and Step() advances the world from there. The finger calls only script input, so a
 * Step() has to follow before the vehicle can react.
 */
#include "support/SwipeScene.h"

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace enginetest {

using namespace engine;

SwipeScene::SwipeScene(SwipeSceneOptions options) {
  world.BeginLoad();
  manager = world.CreateObject("GameManager")->AddComponent<CasualGameManager>();
  gameplayRoot = world.CreateObject("Gameplay");
  // Stays null when the options ask for no road, so a test built that way must not reach through
  // it.
  if (options.road) road = world.CreateObject("TileController")->AddComponent<TileController>();

  vehicleObject = world.CreateObject("Player", gameplayRoot);
  vehicleObject->SetTag("Player");
  vehicleObject->transform()->SetPosition(options.start);
  model = world.CreateObject("Model", vehicleObject);
  visual = world.CreateObject("Visual", model);
  rider = world.CreateObject("Rider", model);
  crashEffect = world.CreateObject("CrashEffect", vehicleObject);
  crashEffect->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  crashEffect->SetActive(false);
  auto* body = vehicleObject->AddComponent<Rigidbody>();
  body->useGravity = false;
  vehicleObject->AddComponent<BoxCollider>()->isTrigger = true;
  target = world.CreateObject("Target");
  target->transform()->SetPosition({0.0f, 0.0f, 10.0f});

  vehicle = vehicleObject->AddComponent<SwipeController>();
  vehicle->vehicleVisual = visual;
  vehicle->player = rider;
  vehicle->crashEffect = crashEffect;
  vehicle->target = target;
}

void SwipeScene::Wake() {
  world.EndLoad();
  Step();
}

void SwipeScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

void SwipeScene::RestartRun(bool resumed) {
  // Set before the root comes back on, so whatever runs on enabling already sees the flag.
  manager->resumedRun = resumed;
  gameplayRoot->SetActive(false);
  gameplayRoot->SetActive(true);
}

void SwipeScene::FingerDown(Vector2 at) {
  finger_ = at;
  world.input().FingerDown(0, finger_);
}

void SwipeScene::FingerMoveBy(Vector2 delta) {
  // Moves add up from the last touch: down at (500, 900), then {100, 0} twice, ends at x = 700.
  finger_ = finger_ + delta;
  world.input().FingerMove(0, finger_);
}

GameObject* SwipeScene::AddVolume(const std::string& tag, Vector3 position, GameObject* parent) {
  GameObject* volume = world.CreateObject(tag, parent);
  volume->SetTag(tag);
  volume->transform()->SetPosition(position);
  volume->AddComponent<BoxCollider>()->isTrigger = true;
  return volume;
}

}  // namespace enginetest
