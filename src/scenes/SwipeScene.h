#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class NewSwipeController;
class Transform;
class World;

// The sideways swipe controller on its own: flat ground and the body "Player" (a kinematic
// rigid body with a collider) whose model, a box, turns toward its goal; lines mark where
// the goal stops, and a camera sees from one to the other. Without a game manager
// it steers at the manager's default sensitivity and direction.
struct SwipeScene {
  GameObject* ground = nullptr;
  GameObject* player = nullptr;
  Transform* model = nullptr;
  NewSwipeController* controller = nullptr;
  std::vector<std::string> breaches;
};

// Builds, validates (each breach logged) and wakes the scene.
SwipeScene BuildSwipeScene(World& world);
std::vector<std::string> ValidateSwipeScene(const World& world, const SwipeScene& scene);

}  // namespace engine
