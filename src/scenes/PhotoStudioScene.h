#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class ObstacleCreator;
class RotationCopier;
class Slider;
class Transform;
class World;
class cameraRotatescript;

// The scene "PhotoStudio": a vehicle model at the world origin on a turntable floor; the camera
// rig a few units off, looking at it, with the showcase camera as its child, so a drag turns
// and tilts the rig round the vehicle and the slider sets how far off it stands; a key light
// that turns with the rig; and a stand of hovering food beside the vehicle, copies of one
// template made at load, each showing a random dish.
struct PhotoStudioScene {
  GameObject* ground = nullptr;
  GameObject* vehicle = nullptr;
  Transform* rig = nullptr;
  cameraRotatescript* camera = nullptr;
  Slider* zoom = nullptr;
  RotationCopier* keyLight = nullptr;
  ObstacleCreator* food = nullptr;
  std::vector<std::string> breaches;
};

// Builds, validates (each breach logged) and wakes the scene.
PhotoStudioScene BuildPhotoStudioScene(World& world);
std::vector<std::string> ValidatePhotoStudioScene(const World& world, const PhotoStudioScene& scene);

}  // namespace engine
