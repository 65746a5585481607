/*
 * Follows single road tiles from being laid to going back to their pool: which obstacle, gate,
 * finish and background they show, how they move with the road and when they retire. The tests set
 * the manager's counters and the controller's last level first and then spawn, because a tile's
 * content is chosen from them as it is laid. Returning a tile while a level runs lays a new one at
 * once, so levelRunning is switched off where the pool must keep what it was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RoadSteps.h"
#include "support/StraightRoadScene.h"

namespace enginetest {
namespace {

using namespace engine;

// Lays one tile as the tile counted `number` and returns it.
TileScript* Lay(StraightRoadScene& scene, int number) {
  // The spawn itself raises the count by one: for number 6 it is set to 5 here and reads 6 once
  // the tile is laid. lastTile is the new tile only if its pool had a copy to give.
  scene.manager->tileCount = number - 1;
  scene.controller->SpawnTile();
  return scene.controller->lastTile->GetComponent<TileScript>();
}

// The first draw covers the special and the regular variants together. A special result stands
// after four regulars but not after three; in the other cases a second draw picks among the
// regulars. The draw count tells the two paths apart, and a tile without an obstacle draws
// nothing.
TEST(TileScript, ObstacleRuleFirstTileLevelGateSpecialSpacingAndTheSecondDraw) {
  enum class First { Any, Special, Regular };
  struct Row {
    const char* rule;
    int number;  // the tile's count after its own draw
    bool levelChanged;
    int regularCount;
    First firstDraw;
    enum class Group { None, Special, Regular } obstacle;
    int regularCountAfter;
    int draws;
  };
  const Row rows[] = {
      {"the first tile of a run carries none", 1, false, 9, First::Any, Row::Group::None, 9, 0},
      {"the second carries one", 2, false, 0, First::Regular, Row::Group::Regular, 1, 2},
      {"the first tile of a new level shows the gate instead", 6, true, 9, First::Any, Row::Group::None, 9, 0},
      {"a special draw after four regulars is special", 6, false, 4, First::Special, Row::Group::Special, 0, 1},
      {"a special draw after only three is drawn again as a regular", 6, false, 3, First::Special, Row::Group::Regular,
       4, 2},
      {"a regular first draw is drawn again among the regulars", 6, false, 4, First::Regular, Row::Group::Regular, 5,
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    StraightRoadScene scene;
    scene.Wake();
    scene.StartRun();
    CasualGameManager& m = *scene.manager;
    m.regularObstacleCount = row.regularCount;
    m.lastObstacle = -1;
    const Transform* layout = scene.templates[0]->transform();
    // Child 2 of the layout holds the special variants and child 3 the regular ones. In the
    // combined range the special ones come first: with 2 special and 5 regular, draws 0 and 1
    // would be special and 2 to 6 regular.
    const int special = layout->GetChild(2)->childCount();
    const int variants = special + layout->GetChild(3)->childCount();
    if (row.firstDraw != First::Any) {
      const bool wantSpecial = row.firstDraw == First::Special;
      // Prepares the generator so that its next draw falls in the wanted group. It has to come
      // after StartRun, whose own tiles draw too, and right before the tile is laid, since a draw
      // in between would use it up.
      ASSERT_TRUE(ArrangeNextDraw(m.obstacleRandom, 0, variants, [&](int v) { return (v < special) == wantSpecial; }));
    }
    if (row.levelChanged) {
      // A last level that differs from the current one makes the next spawn count as the first
      // tile of a new level.
      scene.controller->lastBackgroundLevel = m.backgroundLevel + 1;
    }
    // The tiles laid by StartRun have been counted already, so only the difference belongs to this
    // tile.
    const int drawsBefore = m.obstaclesDrawn;
    const TileScript* tile = Lay(scene, row.number);

    EXPECT_EQ(m.obstaclesDrawn - drawsBefore, row.draws);
    EXPECT_EQ(m.regularObstacleCount, row.regularCountAfter);
    EXPECT_EQ(tile->levelGateObject->activeSelf(), row.levelChanged);
    const GameObject* shown = tile->activeObstacle.get();
    switch (row.obstacle) {
      case Row::Group::None:
        EXPECT_EQ(shown, nullptr);
        EXPECT_FALSE(tile->obstaclesRoot->activeSelf());
        break;
      case Row::Group::Regular:
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->transform()->parent(), tile->obstaclesRoot->transform());
        EXPECT_TRUE(tile->obstaclesRoot->activeSelf());
        EXPECT_FALSE(tile->specialObstaclesRoot->activeSelf());
        break;
      case Row::Group::Special:
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->transform()->parent(), tile->specialObstaclesRoot->transform());
        EXPECT_FALSE(tile->obstaclesRoot->activeSelf());
        EXPECT_TRUE(tile->specialObstaclesRoot->activeSelf());
        break;
    }
    if (shown) {
      EXPECT_TRUE(shown->activeSelf());
      // obstacleIndex counts within the shown group, not within the combined range of the first
      // draw.
      EXPECT_EQ(shown->transform()->GetSiblingIndex(), tile->obstacleIndex);
    }
    // One background variant shows, whatever the obstacle.
    ASSERT_TRUE(tile->activeBackground);
    EXPECT_TRUE(tile->activeBackground->activeSelf());
    EXPECT_EQ(m.tileCount, row.number);
  }
}

// With a length of 3, tile 4 alone shows the finish and tile 6 is merely past the end. Mission
// index -1 turns the rule off, so even tile 16 is not past the end although the length is still
// set.
TEST(TileScript, TheFinishShowsOnlyOnTheTileAfterAMissionsLength) {
  struct Row {
    const char* rule;
    int missionIndex;
    int number;
    bool pastEnd;
    bool finish;
  };
  const Row rows[] = {
      {"no mission: never past the end", -1, 16, false, false},
      {"a mission's last tile is not past it", 0, 3, false, false},
      {"the tile after it shows the finish", 0, 4, true, true},
      {"later tiles are past the end, without finish or obstacle", 0, 6, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    StraightRoadScene scene;
    scene.Wake();
    scene.StartRun();
    scene.manager->missionIndex = row.missionIndex;
    scene.manager->missionLength = 3;
    const TileScript* tile = Lay(scene, row.number);
    EXPECT_EQ(tile->isPastLevelEnd, row.pastEnd);
    EXPECT_EQ(tile->finishObject->activeSelf(), row.finish);
    if (row.pastEnd) {
      EXPECT_FALSE(tile->activeObstacle);
    }
  }
}

TEST(TileScript, MovesAlongItsOwnForwardOnlyWhileTheRoadRuns) {
  StraightRoadScene scene;
  scene.Wake();
  scene.StartRun();
  TileScript* tile = scene.RoadTiles()[2];
  tile->transform()->SetPosition({5.0f, 0.0f, 50.0f});
  tile->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  scene.controller->runSpeed = 30.0f;
  // 30 units a second for 0.1 s is 3 units, which takes x from 5 to 2.
  scene.Step(0.1f);
  // Forward is +x here; the offset is negative.
  EXPECT_NEAR(tile->transform()->position().x, 2.0f, 1e-4f);
  // z stays put because the tile follows its own rotation, not the world's z axis.
  EXPECT_NEAR(tile->transform()->position().z, 50.0f, 1e-4f);
  EXPECT_FLOAT_EQ(tile->speed, 30.0f);

  // A stopped road neither moves nor retires its tiles, even far behind the vehicle.
  tile->transform()->SetRotation(Quaternion::identity());
  // Far below the -100 at which a tile on a running road retires, so only the stopped road keeps
  // it here.
  tile->transform()->SetPosition({0.0f, 0.0f, -500.0f});
  scene.controller->runSpeed = 0.0f;
  scene.Step(0.1f, 3);
  EXPECT_TRUE(tile->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(tile->transform()->position().z, -500.0f);

  // Nor does a tile that may not move.
  tile->canMove = false;
  // The road runs again, which leaves canMove as the one thing holding the tile.
  scene.controller->runSpeed = 30.0f;
  scene.Step(0.1f, 3);
  EXPECT_TRUE(tile->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(tile->transform()->position().z, -500.0f);
  // Once it may, it retires and, the top of its pool, is laid again at the far end.
  tile->canMove = true;
  // Retiring and being laid again happen within this one step, so the tile ends up active either
  // way; its place as lastTile and its positive z are what prove it.
  scene.Step(0.1f);
  EXPECT_EQ(scene.controller->lastTile.get(), tile->gameObject());
  EXPECT_GT(tile->transform()->position().z, 0.0f);
}

TEST(TileScript, BackToThePoolOfItsNameAndShownCleanTheNextTime) {
  StraightRoadScene scene;
  scene.Wake();
  scene.manager->backgroundLevel = 5;
  scene.StartRun();
  TileScript* tile = scene.RoadTiles()[3];
  GameObject* background = tile->activeBackground.get();
  GameObject* obstacle = tile->activeObstacle.get();
  ASSERT_TRUE(background && obstacle);

  // With no level running the return lays no replacement, so the tile can be found at the back of
  // its pool, the end from which the next one is taken.
  scene.manager->levelRunning = false;
  tile->ReturnToPool();
  EXPECT_FALSE(tile->gameObject()->activeSelf());
  EXPECT_EQ(scene.controller->Level5background().back().get(), tile->gameObject());
  EXPECT_FALSE(background->activeSelf());
  EXPECT_FALSE(obstacle->activeSelf());
  EXPECT_FALSE(tile->activeBackground);
  EXPECT_EQ(scene.RoadTiles().size(), 7u);

  // While a level runs a new tile is laid; the same copy comes back out of the pool.
  scene.manager->levelRunning = true;
  TileScript* other = scene.RoadTiles()[0];
  other->ReturnToPool();
  EXPECT_EQ(scene.RoadTiles().size(), 7u);
  EXPECT_EQ(scene.controller->lastTile.get(), other->gameObject());
  // Counts over all variants, because one left on from the tile's earlier use would make it two.
  int shownBackgrounds = 0;
  for (Transform* variant : other->backgroundsRoot->transform()->children()) {
    shownBackgrounds += variant->gameObject()->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(shownBackgrounds, 1);

  // A tile under another name is hidden but never pushed.
  const std::size_t pooled = scene.controller->Level5background().size();
  TileScript* renamed = scene.RoadTiles()[1];
  renamed->gameObject()->SetName("Stray");
  // Off again, or the return would lay a tile from this pool and change the size being compared.
  scene.manager->levelRunning = false;
  renamed->ReturnToPool();
  EXPECT_FALSE(renamed->gameObject()->activeSelf());
  EXPECT_EQ(scene.controller->Level5background().size(), pooled);
}

}  // namespace
}  // namespace enginetest
