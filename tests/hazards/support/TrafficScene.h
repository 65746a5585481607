#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "hazards/CarSpeedSpawner.h"
#include "hazards/NpcCarScript.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/vehicle/VehiclePieces.h"

namespace enginetest {

struct TrafficSceneOptions {
  int vehicleModels = 3;
  std::vector<engine::Color> colors = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
};

// A manager with the game's vehicle models (wheels included) and colours, and a tile, hidden
// until a test shows it, to put traffic lanes on. Built in a load; Wake() ends it.
class TrafficScene {
 public:
  explicit TrafficScene(TrafficSceneOptions options = {}) {
    world.BeginLoad();
    manager = world.CreateObject("GameManager")->AddComponent<engine::CasualGameManager>();
    engine::GameObject* templates = world.CreateObject("Templates");
    templates->SetActive(false);
    glow = std::make_shared<engine::Material>("PlayerGlow");
    for (int i = 0; i < options.vehicleModels; ++i) {
      manager->vehicleModels.push_back(engine::BuildVehicleModel(world, templates, i, glow));
    }
    manager->backgroundColors = options.colors;
    tile = world.CreateObject("Tile");
    tile->SetActive(false);
  }
  TrafficScene(const TrafficScene&) = delete;
  TrafficScene& operator=(const TrafficScene&) = delete;

  // A lane across the tile at z with `slots` cars, each facing +x (or -x) along the lane.
  engine::CarSpeedSpawner* AddLane(float z, int slots, bool towardPlusX = true) {
    engine::GameObject* lane = world.CreateObject("Lane", tile);
    lane->transform()->SetLocalPosition({0.0f, 0.0f, z});
    auto* spawner = lane->AddComponent<engine::CarSpeedSpawner>();
    for (int i = 0; i < slots; ++i) {
      engine::GameObject* slot = world.CreateObject("Slot" + std::to_string(i), lane);
      slot->transform()->SetLocalPosition({-30.0f + 20.0f * static_cast<float>(i), 0.0f, 0.0f});
      slot->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, towardPlusX ? 90.0f : -90.0f, 0.0f));
      cars.push_back(slot->AddComponent<engine::NpcCarScript>());
    }
    return spawner;
  }

  void Wake() { world.EndLoad(); }
  void Step(float deltaTime = 1.0f / 60.0f, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(deltaTime);
  }

  engine::World world;
  engine::CasualGameManager* manager = nullptr;
  std::shared_ptr<engine::Material> glow;
  engine::GameObject* tile = nullptr;
  std::vector<engine::NpcCarScript*> cars;
};

}  // namespace enginetest
