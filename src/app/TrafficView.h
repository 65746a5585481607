#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class BoxCollider;
class GameObject;
class NpcCarScript;
class pickableObjectScript;
struct GameScene;

// The traffic and the gems on the live tiles of either road, as the scripted player sees
// them: each car where its volume is now and how it drives, each gem still to collect. What
// every tile copy holds is read once, when the road's copies are first found; a refresh then
// only looks at what is shown.
class TrafficView {
 public:
  explicit TrafficView(const GameScene& scene);

  struct Car {
    const GameObject* object = nullptr;
    // The middle of its volume, and its own motion (not the road's), in world space.
    Vector3 position;
    Vector3 velocity;
    // Half the volume along the car's way and across it, on the ground.
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
  };
  struct Gem {
    const GameObject* object = nullptr;
    Vector3 position;
  };

  // Reads what the live tiles show now.
  void Refresh();
  const std::vector<Car>& cars() const { return cars_; }
  const std::vector<Gem>& gems() const { return gems_; }

 private:
  struct CarPart {
    const NpcCarScript* car;
    const BoxCollider* volume;
  };
  struct Tile {
    const GameObject* object;
    std::vector<CarPart> cars;
    std::vector<const pickableObjectScript*> gems;
  };
  void FindTiles();

  const GameScene& scene_;
  std::vector<Tile> tiles_;
  std::vector<Car> cars_;
  std::vector<Gem> gems_;
};

}  // namespace engine
