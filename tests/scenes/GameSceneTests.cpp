#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/physics/BoxCollider.h"
#include "track/TurnTileScript.h"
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

}  // namespace
