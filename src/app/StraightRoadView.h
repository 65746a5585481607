#pragma once

#include <map>
#include <vector>

namespace engine {

class BoxCollider;
class DynamicObstacleScript;
class GameObject;
class TileScript;
struct GameScene;

// The straight road as the scripted player sees it: the vehicle stays at z = 0 while the
// tiles come toward it, so each obstacle on a shown tile is the stretch of world z and the
// band of world x it can reach at the vehicle's height, the action it has still to take
// included. Falling blocks are no danger here: they hang above the vehicle until the road
// wakes them far ahead, and then fall where they are while the road moves on.
class StraightRoadView {
 public:
  explicit StraightRoadView(const GameScene& scene);

  struct Obstacle {
    const GameObject* object = nullptr;
    float nearZ = 0.0f, farZ = 0.0f;
    float left = 0.0f, right = 0.0f;
  };
  // The obstacles of the live tiles, nearest first; valid until the next call.
  const std::vector<Obstacle>& Obstacles();

 private:
  struct Part {
    const BoxCollider* box;
    // The obstacle whose action moves it, or null.
    const DynamicObstacleScript* motion;
  };
  // The volumes tagged "Obstacle" of a variant, read once: a variant keeps its parts.
  const std::vector<Part>& PartsOf(const GameObject& variant);
  void Add(const GameObject& variant);

  const GameScene& scene_;
  std::vector<const TileScript*> pool_;
  std::map<const GameObject*, std::vector<Part>> parts_;
  std::vector<Obstacle> obstacles_;
};

}  // namespace engine
