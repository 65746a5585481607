#pragma once

#include "app/StraightRoadView.h"

namespace engine {

class GameObject;
class World;
struct GameScene;

// How the scripted player steers the straight road's vehicle: it picks the place across the
// road clear of the obstacles coming (or, ramming, the middle of the next one), and swipes
// so that the vehicle's smoothed sideways step carries it there and no further.
class StraightDriver {
 public:
  StraightDriver(World& world, const GameScene& scene);

  // The horizontal swipe of this frame in pixels, 0 for none.
  float Swipe(bool ramObstacles);

 private:
  // The world x to drive at.
  float ChooseLane(float x, float speed, bool ramObstacles);

  World& world_;
  const GameScene& scene_;
  StraightRoadView view_;
  // The obstacle a lane was chosen for, the one after it, and that lane.
  const GameObject* committedTo_ = nullptr;
  const GameObject* committedAfter_ = nullptr;
  float committedLane_ = 0.0f;
};

}  // namespace engine
