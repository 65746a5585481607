/*
 * Builds a small world for the camera behaviours, checks it with the game scene's own checks, and
 * steps it. The constructor opens a load, the Add calls place cameras in it, and Wake closes it
 * after the checks, so a camera must be added before Wake to be checked.
 */
#include "support/CameraScene.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/SceneServices.h"
#include "scenes/manager/ManagerPieces.h"
#include "scenes/vehicle/CameraChecks.h"

namespace enginetest {

using namespace engine;

CameraScene::CameraScene() {
  UseScriptedAdvertising(world);
  world.BeginLoad();
  manager = BuildManagerObject(world).manager;
  gameCamera = MakeObject(world, "GameCamera", nullptr)->AddComponent<Camera>();
  manager->gameCamera = gameCamera;
}

void CameraScene::Wake(const char* expected) {
  SceneCheck check;
  CheckCameras(world, check);
  // The manager is a stand-in: the cameras read only its shake and its frame step.
  CheckRequiredFields(world, check, {manager});
  for (const std::string& breach : check.breaches()) {
    // `expected` excuses a matching breach but does not demand one: the test does not fail here if
    // no breach matches. Null excuses nothing.
    if (expected && breach.find(expected) != std::string::npos) continue;
    ADD_FAILURE() << "CameraScene: " << breach;
  }
  world.EndLoad();
  Step();
}

void CameraScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

CameraLookAtScript* CameraScene::AddLookAtCamera(Vector3 at, Vector3 targetAt) {
  GameObject* target = MakeObject(world, "Target", nullptr, targetAt);
  GameObject* camera = MakeObject(world, "LookAtCamera", nullptr, at);
  camera->AddComponent<Camera>();
  auto* look = camera->AddComponent<CameraLookAtScript>();
  look->target = target->transform();
  return look;
}

cameraPositionChange* CameraScene::AddRig(float transitionTime) {
  GameObject* anchors = MakeObject(world, "Anchors", nullptr);
  auto* rig = MakeObject(world, "Rig", nullptr)->AddComponent<cameraPositionChange>();
  // The order of pushing makes i the index that positionIndex selects: anchor 3 stands at (30, 0,
  // 0), turned by 27 degrees, so position and turn both tell which anchor was reached.
  for (int i = 0; i < cameraPositionChange::kAnchors; ++i) {
    GameObject* anchor = MakeObject(world, "Anchor" + std::to_string(i), anchors, Vector3(10.0f * i, 0.0f, 0.0f));
    anchor->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 9.0f * i, 0.0f));
    rig->cameraPositions.push_back(anchor->transform());
  }
  rig->transitionTime = transitionTime;
  return rig;
}

}  // namespace enginetest
