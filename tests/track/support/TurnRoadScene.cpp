#include "support/TurnRoadScene.h"

#include <memory>

#include <gtest/gtest.h>

#include "game/SeededRandom.h"
#include "platform/animation/AnimationClip.h"
#include "platform/render/Material.h"
#include "scenes/common/SceneAssets.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/SceneServices.h"
#include "scenes/manager/ManagerChecks.h"
#include "scenes/manager/ManagerPieces.h"
#include "scenes/road/RoadChecks.h"

namespace enginetest {

using namespace engine;

namespace {

bool SamePlace(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }

}  // namespace

TurnRoadScene::TurnRoadScene(TurnRoadOptions options) {
  UseScriptedAdvertising(world);
  world.BeginLoad();
  const ManagerObject built = BuildManagerObject(world);
  managerObject = built.object;
  manager = built.manager;
  manager->backgroundMeshes = MakeBoxMeshes("Background", 5);
  manager->roadDetailMeshes = MakeBoxMeshes("RoadDetail", 4);
  manager->shieldClip = std::make_shared<AnimationClip>("ShieldUpdated", 0.5f, WrapMode::Once);
  BuildShieldIcon(world, nullptr, *manager, 0.0f);
  gameplayRoot = MakeObject(world, "Gameplay", nullptr, false);
  manager->gameplayRoot = gameplayRoot;

  const RoadMaterials materials{std::make_shared<Material>("Fog-Road"), std::make_shared<Material>("Fog-Background"),
                                std::make_shared<Material>("Fog-Props")};
  tileTemplate = BuildTileTemplate(world, materials, options.tile);
  startTile = BuildStartTile(world, materials);
  controller = BuildTurnRoad(world, gameplayRoot, tileTemplate, startTile,
                             engine::TurnTileControllerOptions{options.poolSize, options.initialTileCount});
  Validate(options);
}

void TurnRoadScene::Validate(const TurnRoadOptions& options) const {
  SceneCheck check;
  CheckManagerObject(manager, check);
  CheckTurnRoad(controller, gameplayRoot, check, options.tile);
  // The manager is a stand-in: the road reads only the few fields set above.
  CheckRequiredFields(world, check, {manager});
  // A pool smaller than the road is a breach the options ask for.
  const bool shortPool = options.poolSize < options.initialTileCount;
  for (const std::string& breach : check.breaches()) {
    if (shortPool && breach.find("poolSize") != std::string::npos) continue;
    ADD_FAILURE() << "TurnRoadScene: " << breach;
  }
}

void TurnRoadScene::Wake() {
  world.EndLoad();
  Step();
}

void TurnRoadScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

void TurnRoadScene::StartCareerLevel(int level, int levelLength) {
  CasualGameManager& m = *manager;
  m.levelRunning = false;
  CasualGameManager::GameEnd.Raise();
  m.resumedRun = false;
  m.isInfinite = false;
  m.infiniteStage = 0;
  m.gameLevel = level;
  m.levelSeed = level + 3;
  m.backgroundSeed = level * 16;
  m.levelLength = levelLength;
  BeginRoad();
}

void TurnRoadScene::StartEndlessRun(int stage, int levelSeed, int backgroundSeed) {
  CasualGameManager& m = *manager;
  m.levelRunning = false;
  CasualGameManager::GameEnd.Raise();
  m.resumedRun = false;
  m.isInfinite = true;
  m.infiniteStage = stage;
  m.levelSeed = levelSeed;
  m.backgroundSeed = backgroundSeed;
  BeginRoad();
}

void TurnRoadScene::BeginRoad() {
  CasualGameManager& m = *manager;
  m.obstacleRandom = SeededRandom(m.levelSeed);
  m.backgroundRandom = SeededRandom(m.backgroundSeed);
  m.obstacleVariationRandom = SeededRandom(m.levelSeed);
  m.roadVariationRandom = SeededRandom(m.levelSeed);
  m.obstaclesDrawn = 0;
  m.tileCount = 0;
  m.tilesPassed = 0;
  m.lastObstacle = -1;
  m.recycleTileId = 0;
  gameplayRoot->SetActive(false);
  gameplayRoot->SetActive(true);
  m.levelRunning = true;
}

void TurnRoadScene::ResumeRun() {
  manager->resumedRun = true;
  gameplayRoot->SetActive(false);
  gameplayRoot->SetActive(true);
  manager->levelRunning = true;
}

std::vector<TurnTileScript*> TurnRoadScene::RoadTiles() const {
  const std::vector<TurnTileScript*> live = world.FindObjectsOfType<TurnTileScript>();
  auto tileAt = [&](const Vector3& position) -> TurnTileScript* {
    for (TurnTileScript* tile : live) {
      if (SamePlace(tile->transform()->position(), position)) return tile;
    }
    return nullptr;
  };
  // The first tile is the one that sits on no other live tile's exit.
  TurnTileScript* first = nullptr;
  for (TurnTileScript* tile : live) {
    bool follows = false;
    for (TurnTileScript* other : live) {
      if (other != tile && SamePlace(other->exitPoint->position(), tile->transform()->position())) follows = true;
    }
    if (!follows) {
      first = tile;
      break;
    }
  }
  std::vector<TurnTileScript*> road;
  for (TurnTileScript* tile = first; tile && road.size() < live.size(); tile = tileAt(tile->exitPoint->position())) {
    road.push_back(tile);
  }
  return road;
}

void TurnRoadScene::EnterNextTile() {
  for (TurnTileScript* tile : RoadTiles()) {
    if (tile->triggered == 0) {
      tile->Kill();
      break;
    }
  }
  Step();
}

std::string TurnRoadScene::ObstacleName(const TurnTileScript& tile) {
  return tile.activeObstacle ? tile.activeObstacle->name() : std::string();
}

int TurnRoadScene::ShownShape(const TurnTileScript& tile) {
  if (!tile.activeBackground || !tile.activeBackground->activeSelf()) return -1;
  return tile.activeBackground->transform()->GetSiblingIndex();
}

}  // namespace enginetest
