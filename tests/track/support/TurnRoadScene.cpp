#include "support/TurnRoadScene.h"

#include <memory>

#include "ads/AdMediationManager.h"
#include "game/SeededRandom.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Mesh.h"
#include "scenes/SceneAssets.h"

namespace enginetest {

using namespace engine;

namespace {

bool SamePlace(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }

}  // namespace

TurnRoadScene::TurnRoadScene(TurnRoadOptions options) {
  world.GetSystem<Advertising>().SetService(std::make_unique<ScriptedAdvertisingService>());
  world.BeginLoad();
  managerObject = world.CreateObject("GameManager");
  manager = managerObject->AddComponent<CasualGameManager>();
  managerObject->AddComponent<AdMediationManager>();
  managerObject->AddComponent<AudioSource>()->playOnAwake = false;
  for (int i = 0; i < 5; ++i) manager->backgroundMeshes.push_back(Mesh::Box());
  for (int i = 0; i < 4; ++i) manager->roadDetailMeshes.push_back(Mesh::Box());
  manager->shieldClip = std::make_shared<AnimationClip>("ShieldUpdated", 0.5f, WrapMode::Once);
  GameObject* shieldIcon = world.CreateObject("ShieldIcon");
  shieldIcon->AddComponent<Animator>()->SetController(MakeShieldController(0.0f));
  manager->shieldAnimatorObject = shieldIcon;

  gameplayRoot = world.CreateObject("Gameplay");
  gameplayRoot->SetActive(false);
  manager->gameplayRoot = gameplayRoot;

  tileTemplate = BuildTurnTileTemplate(world, options.tile);
  startTile = BuildTurnStartTile(world, options.tile.tileLength);

  controller = world.CreateObject("TurnTileController", gameplayRoot->transform())->AddComponent<TurnTileController>();
  controller->poolSize = options.poolSize;
  controller->initialTileCount = options.initialTileCount;
  controller->tileTemplates = {tileTemplate};
  controller->startTile = startTile;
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
