#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/physics/BoxCollider.h"
#include "hazards/CeilingDropControllerScript.h"
#include "hazards/DynamicObstacleScript.h"
#include "track/TileController.h"
#include "track/TileScript.h"
#include "track/TurnTileScript.h"
#include "vehicle/SwipeController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"

namespace {

using namespace engine;

bool Has(const std::vector<std::string>& breaches, const std::string& part) {
  return std::any_of(breaches.begin(), breaches.end(),
                     [&](const std::string& b) { return b.find(part) != std::string::npos; });
}

TEST(GameScene, BuildsWithoutBreachAndWakes) {
  World world;
  LogCapture log;
  GameScene scene = BuildGameScene(world);
  EXPECT_TRUE(scene.breaches.empty()) << scene.breaches.front();
  ASSERT_EQ(CasualGameManager::Instance(), scene.manager);
  // The first frame builds the store and the mission list and shows the splash alone.
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(scene.splash->activeSelf());
  EXPECT_FALSE(scene.manager->menuPanel->activeSelf());
  EXPECT_EQ(scene.manager->vehicleButtons.size(), scene.manager->vehicleModels.size());
  EXPECT_TRUE(scene.manager->missionButtons[50]);
}

TEST(GameScene, ValidationNamesEveryBreach) {
  World world;
  LogCapture log;
  GameSceneOptions options;
  options.wake = false;
  GameScene scene = BuildGameScene(world, options);
  ASSERT_TRUE(scene.breaches.empty());

  // One breach of each kind: a missing reference, a wrong name, a short list, a wrong
  // state at load, a second collider, a shape that would not chain, a volume too thin.
  CasualGameManager& m = *scene.manager;
  m.hudPanel = nullptr;
  m.fogMaterials.front()->name = "Fog-Ground";
  m.roadDetailMeshes.resize(1);
  m.gameplayRoot->SetActive(true);
  scene.player->AddComponent<BoxCollider>();
  TurnTileScript* tile = scene.tileTemplate->GetComponent<TurnTileScript>();
  tile->backgroundsRoot->transform()->GetChild(1)->GetChild(0)->SetLocalRotation(Quaternion::identity());
  scene.tileTemplate->transform()->Find("TileStart")->GetComponent<BoxCollider>()->size.z = 1.0f;
  const std::vector<std::string> breaches = ValidateGameScene(scene);
  const char* expected[] = {"hudPanel", "Fog-Road", "roadDetailMeshes", "gameplay root", "one collider",
                            "Shape1: the exit marker does not head 45", "tile start volume is thinner"};
  EXPECT_EQ(breaches.size(), std::size(expected));
  for (const char* part : expected) EXPECT_TRUE(Has(breaches, part)) << part;
  m.gameplayRoot->SetActive(false);
  world.EndLoad();
}

GameSceneOptions StraightRoad(bool wake = true) {
  GameSceneOptions options;
  options.road = RoadKind::Straight;
  options.wake = wake;
  return options;
}

TEST(GameScene, StraightRoadSceneBuildsWithoutBreachAndWakes) {
  World world;
  LogCapture log;
  GameScene scene = BuildGameScene(world, StraightRoad());
  EXPECT_TRUE(scene.breaches.empty()) << scene.breaches.front();
  ASSERT_NE(scene.straightRoad, nullptr);
  ASSERT_NE(scene.swipeVehicle, nullptr);
  EXPECT_EQ(scene.vehicle, nullptr);
  EXPECT_EQ(scene.road, nullptr);
  EXPECT_EQ(scene.straightTemplates.size(), 10u);
  // The pools are made at creation: ten copies of each template, all hidden.
  for (int level = 1; level <= 10; ++level) {
    const TileController::TilePool* pool = scene.straightRoad->PoolOfLevel(level);
    ASSERT_EQ(pool->size(), 10u);
    EXPECT_EQ(pool->front()->name(), "Background" + std::to_string(level) + "(Clone)");
    EXPECT_FALSE(pool->front()->activeSelf());
  }
  EXPECT_EQ(TileController::Instance(), scene.straightRoad);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(scene.splash->activeSelf());
  EXPECT_TRUE(world.FindObjectsOfType<TileScript>().empty());
}

TEST(GameScene, StraightRoadValidationNamesEveryBreach) {
  World world;
  LogCapture log;
  GameScene scene = BuildGameScene(world, StraightRoad(false));
  ASSERT_TRUE(scene.breaches.empty()) << scene.breaches.front();

  // One breach of each kind the straight road adds.
  std::vector<GameObject*>& templates = scene.straightTemplates;
  templates[1]->SetName("Background22");
  Transform* obstacles = templates[2]->transform()->GetChild(3);
  while (obstacles->childCount() > 1) obstacles->GetChild(1)->SetParent(templates[2]->transform()->GetChild(2));
  Transform* brakeZone = templates[3]->transform()->Find("Grounds")->Find("BrakeStrip")->Find("BrakeZone");
  brakeZone->GetComponent<BoxCollider>()->size.z = 0.5f;
  templates[4]->transform()->Find("Finish")->GetChild(0)->gameObject()->SetTag("Untagged");
  templates[5]->GetComponent<BoxCollider>()->size.z = 10.0f;
  CeilingDropControllerScript* blocks = templates[6]->GetComponentInChildren<CeilingDropControllerScript>(true);
  blocks->transform()->GetChild(0)->SetLocalPosition(Vector3(40.0f, 0.0f, 0.0f));
  for (DynamicObstacleScript* o : templates[7]->GetComponentsInChildren<DynamicObstacleScript>(true)) {
    if (o->obstacleType == DynamicObstacleScript::ActionType::EnableChild) o->childIndex = 4;
  }
  scene.player->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
  scene.straightRoad->transform()->SetParent(scene.gameplayRoot->transform());
  scene.straightRoad->poolSize = 7;

  const std::vector<std::string> breaches = ValidateGameScene(scene);
  const char* expected[] = {"not named \"Background2\"",
                            "Background3: fewer than two obstacle variants",
                            "Background4: the zone BrakeZone is thinner",
                            "Background5: no volume tagged \"Finish Line\"",
                            "Background6: no trigger volume on the root covering the tile",
                            "Holder0: the block hangs over no volume tagged \"Floor\"",
                            "Background8: HiddenBar shows a child it does not have",
                            "vehicle: not at x = 0",
                            "the controller is under the gameplay root",
                            "poolSize below initialTileCount"};
  for (const char* part : expected) EXPECT_TRUE(Has(breaches, part)) << part;
  std::string all;
  for (const std::string& b : breaches) all += "\n  " + b;
  EXPECT_EQ(breaches.size(), std::size(expected)) << all;
  world.EndLoad();
}

}  // namespace
