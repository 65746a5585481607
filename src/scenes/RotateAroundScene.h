#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class NewRotateAroundController;
class World;

// The drag-to-turn controller on its own: flat ground round the world origin and the
// object "Player" ten units behind it, which a horizontal drag turns about the world's
// vertical and a vertical drag tilts by orbiting the origin. The object is a box, a post
// marks the origin, and a camera above sees the whole circle.
struct RotateAroundScene {
  GameObject* ground = nullptr;
  GameObject* player = nullptr;
  NewRotateAroundController* controller = nullptr;
  std::vector<std::string> breaches;
};

// Builds, validates (each breach logged) and wakes the scene.
RotateAroundScene BuildRotateAroundScene(World& world);
std::vector<std::string> ValidateRotateAroundScene(const World& world, const RotateAroundScene& scene);

}  // namespace engine
