#pragma once

#include <vector>

#include "game/CasualGameManager.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "presentation/CameraLookAtScript.h"
#include "presentation/cameraPositionChange.h"

namespace enginetest {

// A world for the camera behaviours: the manager's object (with only what the cameras read
// of it: its ground shake and its clamped frame step) and the game camera "GameCamera",
// built from the game scene's own pieces; a test adds the cameras it needs from the pieces
// of scenes/vehicle or by hand. Built in a load: Wake() runs the game scene's checks of
// the cameras, failing the test on any breach it does not expect, ends the load and runs
// the first frame.
class CameraScene {
 public:
  CameraScene();
  CameraScene(const CameraScene&) = delete;
  CameraScene& operator=(const CameraScene&) = delete;

  // Breaches whose text holds `expected` are what the test asks for.
  void Wake(const char* expected = nullptr);
  void Step(float deltaTime = 1.0f / 60.0f, int frames = 1);

  // A look-at camera at `at`, looking along +z, its target an object at `targetAt`.
  engine::CameraLookAtScript* AddLookAtCamera(engine::Vector3 at, engine::Vector3 targetAt);
  // A rig at the origin with eleven anchors: anchor i at (10 i, 0, 0), turned by 9 i degrees.
  engine::cameraPositionChange* AddRig(float transitionTime = 1.0f);

  engine::World world;
  engine::CasualGameManager* manager = nullptr;
  engine::Camera* gameCamera = nullptr;
};

}  // namespace enginetest
