#include "support/StraightRoadScene.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "game/SeededRandom.h"
#include "platform/render/Material.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/SceneServices.h"
#include "scenes/manager/ManagerChecks.h"
#include "scenes/manager/ManagerPieces.h"
#include "scenes/road/StraightRoadChecks.h"

namespace enginetest {

using namespace engine;

StraightRoadScene::StraightRoadScene(StraightRoadOptions options) {
  UseScriptedAdvertising(world);
  world.BeginLoad();
  manager = BuildManagerObject(world).manager;
  gameplayRoot = MakeObject(world, "Gameplay", nullptr, false);
  manager->gameplayRoot = gameplayRoot;

  const RoadMaterials materials{std::make_shared<Material>("Fog-Road"), std::make_shared<Material>("Fog-Background"),
                                std::make_shared<Material>("Fog-Props")};
  const StraightRoad road = BuildStraightRoad(world, materials, nullptr, options);
  controller = road.controller;
  startTile = road.startTile;
  templates = road.templates;
  Validate(options);
}

void StraightRoadScene::Validate(const StraightRoadOptions& options) const {
  SceneCheck check;
  CheckManagerObject(manager, check);
  CheckStraightRoad(controller, gameplayRoot,
                    StraightTopSpeed(manager->baseSpeed, manager->speedUpAmount, manager->slowDownAmount), check);
  // The manager is a stand-in: the road reads only the gameplay root and its run state.
  CheckRequiredFields(world, check, {manager});
  // A pool smaller than the road and a template count other than ten are what the options ask for.
  const bool shortPool = options.poolSize < options.initialTileCount;
  const bool otherCount = options.templates != TileController::kBackgroundLevels;
  for (const std::string& breach : check.breaches()) {
    if (shortPool && breach.find("poolSize") != std::string::npos) continue;
    if (otherCount && breach.find("tile templates, not 10") != std::string::npos) continue;
    ADD_FAILURE() << "StraightRoadScene: " << breach;
  }
}

void StraightRoadScene::Wake() {
  world.EndLoad();
  Step();
}

void StraightRoadScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

void StraightRoadScene::StartRun(int level) {
  CasualGameManager& m = *manager;
  m.levelRunning = false;
  CasualGameManager::GameEnd.Raise();
  m.gameLevel = level;
  m.levelSeed = level + 3;
  m.backgroundSeed = level * 16;
  m.obstacleRandom = SeededRandom(m.levelSeed);
  m.backgroundRandom = SeededRandom(m.backgroundSeed);
  m.obstaclesDrawn = 0;
  m.tileCount = 0;
  m.tilesPassed = 0;
  m.lastObstacle = -1;
  Restart(false);
}

void StraightRoadScene::ResumeRun() { Restart(true); }

void StraightRoadScene::Restart(bool resumed) {
  manager->resumedRun = resumed;
  manager->tapToStartEnabled = false;
  gameplayRoot->SetActive(false);
  gameplayRoot->SetActive(true);
  manager->levelRunning = true;
  CasualGameManager::GameStart.Raise();
}

std::vector<TileScript*> StraightRoadScene::RoadTiles() const {
  std::vector<TileScript*> live = world.FindObjectsOfType<TileScript>();
  std::sort(live.begin(), live.end(), [](const TileScript* a, const TileScript* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  return live;
}

int StraightRoadScene::LevelOf(const TileScript& tile) {
  const std::string& name = tile.gameObject()->name();
  const std::string prefix = "Background";
  return std::stoi(name.substr(prefix.size(), name.find('(') - prefix.size()));
}

}  // namespace enginetest
