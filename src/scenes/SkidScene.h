#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class SkidController;
class World;

// The skid controller on its own: flat ground, the car "Player" driving along +z (a
// kinematic rigid body with a collider, its hidden skid effect as a child) and two skid
// posts beside its path, each a trigger zone tagged "ObstaclePassPoint". The car is a box,
// its skid mark shows while it swings, and a camera above sees both posts.
struct SkidScene {
  GameObject* ground = nullptr;
  GameObject* player = nullptr;
  GameObject* skidEffect = nullptr;
  SkidController* controller = nullptr;
  std::vector<GameObject*> posts;
  std::vector<std::string> breaches;
};

// Builds, validates (each breach logged) and wakes the scene.
SkidScene BuildSkidScene(World& world);
std::vector<std::string> ValidateSkidScene(const World& world, const SkidScene& scene);

}  // namespace engine
