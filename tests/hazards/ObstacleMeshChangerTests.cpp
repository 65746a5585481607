/*
 * Shows an obstacle at different levels and stages and checks which mesh its filter ends up with.
 * MeshScene gives the manager four lists of meshes named by list and index and leaves the obstacle
 * switched off, so a test sets kind and level first and SetActive(true) makes the choice. The
 * index is the level folded onto the list's length, and 0 for a negative one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "hazards/ObstacleMeshChanger.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {
namespace {

using namespace engine;
using Kind = ObstacleMeshChanger::ObstacleKind;

std::vector<std::shared_ptr<Mesh>> Meshes(const std::string& prefix, int count) {
  std::vector<std::shared_ptr<Mesh>> list;
  for (int i = 0; i < count; ++i) {
    list.push_back(std::make_shared<Mesh>());
    // The name carries list and index, so a failing check tells which list was read:
    // Meshes("Sentinel", 5) gives Sentinel0 to Sentinel4.
    list.back()->name = prefix + std::to_string(i);
  }
  return list;
}

struct MeshScene {
  MeshScene() {
    world.BeginLoad();
    manager = world.CreateObject("GameManager")->AddComponent<CasualGameManager>();
    // Lists of different lengths, so a kind read from the wrong list shows.
    manager->staticBarrelMeshes = Meshes("StaticBarrel", 3);
    manager->rotatingCrateMeshes = Meshes("RotatingCrate", 4);
    manager->sentinelMeshes = Meshes("Sentinel", 5);
    manager->rotatingBarrelMeshes = Meshes("RotatingBarrel", 6);
    obstacle = world.CreateObject("Obstacle");
    // Switched off before the changer is added, so EndLoad does not yet pick a mesh.
    obstacle->SetActive(false);
    filter = obstacle->AddComponent<MeshFilter>();
    filter->mesh = Meshes("Own", 1).front();
    changer = obstacle->AddComponent<ObstacleMeshChanger>();
    world.EndLoad();
  }

  World world;
  CasualGameManager* manager = nullptr;
  GameObject* obstacle = nullptr;
  MeshFilter* filter = nullptr;
  ObstacleMeshChanger* changer = nullptr;
};

// The remainder decides: 7 % 3 = 1, 1000000 % 3 = 1, and level 6 gives 6 % 4 = 2 for the crates
// and 6 % 5 = 1 for the sentinels. In C++ -4 % 3 is -1, no valid index, so negative levels need a
// case of their own.
TEST(ObstacleMeshChanger, TakesTheMeshOfTheLevelOrStageInForceAtEveryEnable) {
  const struct {
    const char* rule;
    Kind kind;
    bool endless;
    int level;  // career level or endless stage
    const char* mesh;
  } rows[] = {
      {"career level 7 of three meshes: mesh 1", Kind::StaticBarrel, false, 7, "StaticBarrel1"},
      {"endless stage 2 of three: mesh 2", Kind::StaticBarrel, true, 2, "StaticBarrel2"},
      {"endless stage 3 of three: mesh 0", Kind::StaticBarrel, true, 3, "StaticBarrel0"},
      {"a negative level: mesh 0", Kind::StaticBarrel, false, -4, "StaticBarrel0"},
      {"a high saved level folds too", Kind::StaticBarrel, false, 1000000, "StaticBarrel1"},
      {"RotatingCrate reads rotatingCrateMeshes", Kind::RotatingCrate, false, 6, "RotatingCrate2"},
      {"RotatingBarrel reads rotatingBarrelMeshes, declared last", Kind::RotatingBarrel, false, 6,
       "RotatingBarrel0"},
      {"Sentinel reads sentinelMeshes, declared third", Kind::Sentinel, false, 6, "Sentinel1"},
      {"a kind outside the four keeps its mesh", static_cast<Kind>(7), false, 6, "Own0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    MeshScene scene;
    scene.changer->obstacleType = row.kind;
    scene.manager->isInfinite = row.endless;
    (row.endless ? scene.manager->infiniteStage : scene.manager->gameLevel) = row.level;
    scene.obstacle->SetActive(true);
    EXPECT_EQ(scene.filter->mesh->name, row.mesh);
    // The level is kept as it came, not folded: level 7 reads 7 here while the mesh index is 1.
    EXPECT_EQ(scene.changer->levelIndex, row.level);
  }
}

TEST(ObstacleMeshChanger, FollowsTheLevelOfEachShowingAndKeepsItsMeshForAnEmptyList) {
  LogCapture log;
  MeshScene scene;
  scene.obstacle->SetActive(true);
  EXPECT_EQ(scene.filter->mesh->name, "StaticBarrel0");
  scene.obstacle->SetActive(false);
  scene.manager->gameLevel = 2;
  scene.obstacle->SetActive(true);
  EXPECT_EQ(scene.filter->mesh->name, "StaticBarrel2") << "the level when shown, not when created";
  EXPECT_EQ(scene.changer->GetMesh(8), 2);
  EXPECT_EQ(scene.changer->GetMesh(-1), 0);

  scene.obstacle->SetActive(false);
  scene.manager->staticBarrelMeshes.clear();
  scene.manager->gameLevel = 5;
  scene.obstacle->SetActive(true);
  EXPECT_EQ(scene.filter->mesh->name, "StaticBarrel2") << "no mesh to fold onto: it keeps the one it has";
  EXPECT_EQ(scene.changer->levelIndex, 5);
  // An empty list has no remainder to take, as the divisor would be 0; GetMesh answers 0, which is
  // then no index into the list.
  EXPECT_EQ(scene.changer->GetMesh(3), 0);
  EXPECT_EQ(log.Count("ObstacleMeshChanger"), 1u);
}

}  // namespace
}  // namespace enginetest
