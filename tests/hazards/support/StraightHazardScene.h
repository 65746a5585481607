#pragma once

#include <string>

#include "game/CasualGameManager.h"
#include "game/RunSpeedSource.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {

// The straight road as its hazards see it: a run speed that a test sets by hand.
class FixedRunSpeed : public engine::RunSpeedSource {
  ENGINE_COMPONENT(FixedRunSpeed, engine::RunSpeedSource)
};

// A manager, the run speed and a tile object at a world z to put hazards on. Built in a
// load; Wake() ends it and runs the first frame.
class StraightHazardScene {
 public:
  StraightHazardScene() {
    world.BeginLoad();
    manager = world.CreateObject("GameManager")->AddComponent<engine::CasualGameManager>();
    road = world.CreateObject("Road")->AddComponent<FixedRunSpeed>();
    road->runSpeed = 45.0f;
    tile = world.CreateObject("Tile");
    tile->transform()->SetPosition({0.0f, 0.0f, 1000.0f});
  }
  StraightHazardScene(const StraightHazardScene&) = delete;
  StraightHazardScene& operator=(const StraightHazardScene&) = delete;

  void Wake() {
    world.EndLoad();
    Step(1.0f / 60.0f);
  }
  void Step(float deltaTime, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(deltaTime);
  }
  // Puts the tile, and what stands on it, at this world z.
  void TileAt(float z) { tile->transform()->SetPosition({0.0f, 0.0f, z}); }

  engine::World world;
  engine::CasualGameManager* manager = nullptr;
  FixedRunSpeed* road = nullptr;
  engine::GameObject* tile = nullptr;
};

}  // namespace enginetest
