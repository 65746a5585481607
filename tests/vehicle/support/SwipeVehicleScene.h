#pragma once

#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "game/RunSpeedSource.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/vehicle/VehiclePieces.h"
#include "vehicle/SwipeController.h"

namespace enginetest {

// The straight road as its vehicle sees it: the run speed, and the speed changes asked of it.
class RoadStandIn : public engine::RunSpeedSource {
  ENGINE_COMPONENT(RoadStandIn, engine::RunSpeedSource)

 public:
  struct Change {
    float from, to, duration;
  };
  // A change of no duration lands at once, as the road's own does.
  void CallSpeedChange(float from, float to, float duration) override {
    changes.push_back({from, to, duration});
    if (duration <= 0.0f) runSpeed = to;
  }
  FIELD(State, std::vector<Change>, changes);
};

struct SwipeVehicleSceneOptions {
  engine::Vector3 start{0.0f, 0.0f, 0.0f};
  // Without one the vehicle has no road to stop.
  bool road = true;
};

// The straight road's vehicle, built from the game scene's own piece (scenes/vehicle): a
// gameplay root with the vehicle "Player", its model holder holding one vehicle model, the
// follow camera; a stand-in road; and the manager's object with only what the vehicle reads
// of it, its other fields left unset. The manager is not told about the gameplay root, so its
// screens never switch the vehicle off: RestartRun() does what a run begin does. Once built,
// the scene runs the game scene's check of the vehicle and fails the test on any breach.
//
// Built in a load: set fields first, then Wake() and step frames by hand.
class SwipeVehicleScene {
 public:
  explicit SwipeVehicleScene(SwipeVehicleSceneOptions options = {});
  SwipeVehicleScene(const SwipeVehicleScene&) = delete;
  SwipeVehicleScene& operator=(const SwipeVehicleScene&) = delete;

  // Ends the load and runs the first frame, whose start takes the vehicle's parts.
  void Wake();
  void Step(float deltaTime = kFrame, int frames = 1);
  // The gameplay root off and on, as every run begin does; resumed as after a rewarded video.
  void RestartRun(bool resumed = false);

  // Scripted finger 0, seen from the next frame on.
  void FingerDown(engine::Vector2 at = {300.0f, 900.0f});
  void FingerMoveBy(engine::Vector2 delta);

  // A tagged trigger volume at a world position, entered at the next physics step when it
  // overlaps the vehicle.
  engine::GameObject* AddVolume(const std::string& tag, engine::Vector3 position, engine::GameObject* parent = nullptr);

  // One physics step per frame.
  static constexpr float kFrame = 0.02f;

  engine::World world;
  engine::CasualGameManager* manager = nullptr;
  engine::GameObject* gameplayRoot = nullptr;
  RoadStandIn* road = nullptr;
  engine::SwipeVehicleParts parts;
  engine::SwipeController* vehicle = nullptr;
  engine::GameObject* vehicleObject = nullptr;

 private:
  engine::Vector2 finger_;
};

}  // namespace enginetest
