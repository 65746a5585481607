#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class BoxCollider;
class GameObject;
class NpcCarScript;
class Transform;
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
    // The gem's own number among every gem of the road, below gemSlots(), the same at every
    // refresh: for whoever keeps something per gem.
    std::size_t slot = 0;
  };

  // Reads what the live tiles show now; without the cars, cars() stays empty.
  void Refresh(bool withCars = true);
  const std::vector<Car>& cars() const { return cars_; }
  const std::vector<Gem>& gems() const { return gems_; }
  std::size_t gemSlots() const { return gemSlots_; }

 private:
  struct CarPart {
    const NpcCarScript* car;
    const BoxCollider* volume;
  };
  // A gem's position is read again only when a transform above it has changed.
  struct GemPart {
    static constexpr int kChain = 8;
    const pickableObjectScript* gem;
    int chainLength = -1;  // -1: not read yet, or too deep to keep
    const Transform* chain[kChain] = {};
    std::uint32_t versions[kChain] = {};
    Vector3 position;
  };
  struct Tile {
    const GameObject* object;
    std::vector<CarPart> cars;
    std::vector<GemPart> gems;
  };
  void FindTiles();
  void Collect(const GameObject& object, std::vector<const NpcCarScript*>& cars, Tile& tile);
  static Vector3 PositionOf(GemPart& part);

  const GameScene& scene_;
  std::vector<Tile> tiles_;
  std::size_t gemSlots_ = 0;
  std::vector<Car> cars_;
  std::vector<Gem> gems_;
};

}  // namespace engine
