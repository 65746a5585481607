#pragma once

#include <string>

#include "game/CasualGameManager.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "track/TileController.h"
#include "vehicle/SwipeController.h"

namespace enginetest {

struct SwipeSceneOptions {
  engine::Vector3 start{0.0f, 0.0f, 0.0f};
  // Without one the vehicle has no road to stop.
  bool road = true;
};

// The straight road's vehicle built in code: a manager with its gameplay root, the road's
// controller outside it (no tiles), and under the root the vehicle "Player" (tagged so, a
// body without gravity and one trigger box) with its model at child 0 and the visible part
// under it; the rider part, the crash effect and the orbit target. The manager is not told
// about the gameplay root, so its screens never switch the vehicle off.
//
// Built in a load: set fields first, then Wake() and step frames by hand.
class SwipeScene {
 public:
  explicit SwipeScene(SwipeSceneOptions options = {});
  SwipeScene(const SwipeScene&) = delete;
  SwipeScene& operator=(const SwipeScene&) = delete;

  // Ends the load and runs the first frame, whose start takes the vehicle's parts.
  void Wake();
  void Step(float deltaTime = kFrame, int frames = 1);
  // The gameplay root off and on, as every run begin does; resumed as after a rewarded video.
  void RestartRun(bool resumed = false);

  // Scripted finger 0, seen from the next frame on.
  void FingerDown(engine::Vector2 at = {500.0f, 900.0f});
  void FingerMoveBy(engine::Vector2 delta);

  // A tagged trigger volume at a world position, entered at the next physics step when it
  // overlaps the vehicle.
  engine::GameObject* AddVolume(const std::string& tag, engine::Vector3 position,
                                engine::GameObject* parent = nullptr);

  // One physics step per frame.
  static constexpr float kFrame = 0.02f;

  engine::World world;
  engine::CasualGameManager* manager = nullptr;
  engine::GameObject* gameplayRoot = nullptr;
  engine::TileController* road = nullptr;
  engine::GameObject* vehicleObject = nullptr;
  engine::SwipeController* vehicle = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* visual = nullptr;
  engine::GameObject* rider = nullptr;
  engine::GameObject* crashEffect = nullptr;
  engine::GameObject* target = nullptr;

 private:
  engine::Vector2 finger_;
};

}  // namespace enginetest
