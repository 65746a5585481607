/*
 * Checks the row of canyon tiles a PathManager lays from its template, and its answer to having
 * none. One world step runs the component; the tests then look at the world's objects and the
 * exposed pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/World.h"
#include "scenes/common/SceneObjects.h"
#include "track/PathManager.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(PathManager, LinesUpItsTilesThirtyApartFromZ30AndEmptiesItsPool) {
  World world;
  world.BeginLoad();
  GameObject* straight = MakeObject(world, "CanyonStraight", nullptr, false);
  // An offset the copies must not take over: their x and y have to be 0.
  straight->transform()->SetPosition(Vector3(5.0f, 2.0f, -7.0f));
  MakeObject(world, "Rock", straight);
  auto* path = MakeObject(world, "PathManager", nullptr)->AddComponent<PathManager>();
  path->straightTileTemplates = {straight};
  world.EndLoad();
  world.Step(1.0f / 60.0f);

  std::vector<float> zs;
  for (const Transform* root : world.roots()) {
    const GameObject& tile = *root->gameObject();
    // The template and the manager are roots too; the "(Clone)" ending picks out the copies.
    if (tile.name() != "CanyonStraight(Clone)") continue;
    EXPECT_TRUE(tile.activeSelf());
    EXPECT_EQ(tile.transform()->childCount(), 1);
    EXPECT_FLOAT_EQ(root->position().x, 0.0f);
    EXPECT_FLOAT_EQ(root->position().y, 0.0f);
    zs.push_back(root->position().z);
  }
  std::sort(zs.begin(), zs.end());
  ASSERT_EQ(zs.size(), 30u);
  // Sorted, so the order of the roots doesn't matter: the first tile is at 30, the thirtieth at
  // 900.
  for (std::size_t i = 0; i < zs.size(); ++i) EXPECT_FLOAT_EQ(zs[i], 30.0f * static_cast<float>(i + 1));
  EXPECT_TRUE(path->CanyonStraightTiles().empty());
}

TEST(PathManager, WithoutATemplateItLaysNothingAndSaysSo) {
  LogCapture log;
  World world;
  auto* path = world.CreateObject("PathManager")->AddComponent<PathManager>();
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(path->CanyonStraightTiles().empty());
  EXPECT_EQ(world.objectCount(), 1u);
  EXPECT_EQ(log.Count("PathManager: no straight tile template"), 1u);
}

}  // namespace
}  // namespace enginetest
