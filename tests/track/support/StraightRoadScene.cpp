#include "support/StraightRoadScene.h"

#include <algorithm>
#include <memory>

#include "ads/AdMediationManager.h"
#include "game/SeededRandom.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"

namespace enginetest {

using namespace engine;

namespace {

GameObject* Child(World& world, const std::string& name, GameObject* parent, Vector3 at = {}) {
  GameObject* child = world.CreateObject(name, parent);
  child->transform()->SetLocalPosition(at);
  return child;
}

void AddVariants(World& world, GameObject* group, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i) Child(world, prefix + std::to_string(i), group);
}

}  // namespace

StraightRoadScene::StraightRoadScene(StraightRoadOptions roadOptions) : options(roadOptions) {
  world.GetSystem<Advertising>().SetService(std::make_unique<ScriptedAdvertisingService>());
  world.BeginLoad();
  managerObject = world.CreateObject("GameManager");
  manager = managerObject->AddComponent<CasualGameManager>();
  managerObject->AddComponent<AdMediationManager>();
  managerObject->AddComponent<AudioSource>()->playOnAwake = false;

  gameplayRoot = world.CreateObject("Gameplay");
  gameplayRoot->SetActive(false);
  manager->gameplayRoot = gameplayRoot;

  startTile = world.CreateObject("StartTile");
  Child(world, "Exit", startTile);
  for (int level = 1; level <= options.templates; ++level) templates.push_back(BuildTemplate(level));

  GameObject* road = world.CreateObject("TileController");
  controller = road->AddComponent<TileController>();
  controller->poolSize = options.poolSize;
  controller->initialTileCount = options.initialTileCount;
  controller->tileTemplates.assign(templates.begin(), templates.end());
  controller->startTile = startTile;
}

GameObject* StraightRoadScene::BuildTemplate(int level) {
  GameObject* tile = world.CreateObject("Background" + std::to_string(level));
  tile->SetActive(false);
  tile->AddComponent<TileScript>();
  Child(world, "Exit", tile, {0.0f, 0.0f, options.tileLength});
  AddVariants(world, Child(world, "Backgrounds", tile), "Background", options.backgrounds);
  AddVariants(world, Child(world, "SpecialObstacles", tile), "Special", options.specialObstacles);
  AddVariants(world, Child(world, "Obstacles", tile), "Regular", options.regularObstacles);
  GameObject* finish = Child(world, "Finish", tile);
  GameObject* line = Child(world, "FinishLine", finish);
  line->SetTag("Finish Line");
  line->AddComponent<BoxCollider>()->isTrigger = true;
  Child(world, "LevelGate", tile);
  return tile;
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

std::string StraightRoadScene::ObstacleName(const TileScript& tile) {
  return tile.activeObstacle ? tile.activeObstacle->name() : std::string();
}

}  // namespace enginetest
