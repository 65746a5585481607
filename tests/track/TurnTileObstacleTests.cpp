/*
 * Checks which obstacle a turn tile receives for a given difficulty and tile number, and in which
 * order the tile sets it up. Each test starts a run in a TurnRoadScene, lays a tile under a chosen
 * number with LayTile and inspects its obstacle fields and groups; a test that goes on to another
 * tile first hands this one back with Retire. The random streams and the obstaclesDrawn counter
 * belong to the manager and carry over between placements, so counts are compared as differences
 * and a wanted draw is arranged just before its tile is laid.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RoadSteps.h"
#include "support/TurnRoadScene.h"

namespace enginetest {
namespace {

using namespace engine;
using Kind = TurnTileScript::TurnObstacleType;

bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }

// No row expects -7 as a written value, so a field that still holds it was left alone by the
// placement; a leftover 0 could not show that.
constexpr int kUnchanged = -7;  // set on the tile before the placement

// Tells under which root the shown obstacle must sit; None means that activeObstacle must be
// empty.
enum class Group { None, Static, Moving };

// min and max are the values expected in the tile's fields, while firstVariant and endVariant
// bound what is shown. The two pairs can differ: level 5 writes 0 and 2 yet shows variant 0, and a
// Dynamic tile writes neither field yet may show 0 to 4.
struct Row {
  const char* rule;
  bool endless;
  int level;   // the career level, or the endless stage (difficulty 3 x stage)
  int number;  // the tile's count after its own draw
  Kind kind;
  int min = kUnchanged;
  int max = kUnchanged;
  Group group = Group::None;
  int firstVariant = 0;  // the shown variant lies in [firstVariant, endVariant)
  int endVariant = 0;
};

Row R(const char* rule, int level, int number, Kind kind) { return {rule, false, level, number, kind}; }
// variants is an exclusive end: 2 admits variants 0 and 1, and 3 admits variant 2 as well. Static
// placements must leave both range fields untouched.
Row Static(const char* rule, int level, int number, int variants, bool endless = false) {
  return {rule, endless, level, number, Kind::Static, kUnchanged, kUnchanged, Group::Static, 0, variants};
}
Row Moving(const char* rule, int level, int number, Kind kind, int min, int max, int first, int end,
           bool endless = false) {
  return {rule, endless, level, number, kind, min, max, Group::Moving, first, end};
}

TEST(TurnTileObstacles, DifficultyTableChoosesTheKindAndVariantOfEachTile) {
  // Several numbers fit two rules at once and so pin down which one wins. At level 20, tile 15 is
  // a multiple of both 3 and 5 and must stay empty; at level 6, tile 10 is even but also a tenth
  // tile, so it is moving and not static.
  const Row rows[] = {
      R("below 0 nothing", -1, 3, Kind::None),
      Static("0-1: every third tile static, never the last variant", 0, 3, 2),
      R("0-1: others empty", 1, 4, Kind::None),
      Static("2-4: every second tile static", 2, 4, 2),
      R("2-4: odd tiles empty", 4, 3, Kind::None),
      Moving("5: every fourth tile moving 0, no draw", 5, 8, Kind::SpecificDynamic, 0, 2, 0, 1),
      R("5: others empty", 5, 6, Kind::None),
      R("6: odd tiles empty", 6, 5, Kind::None),
      Moving("6: every tenth tile moving 0 or 1", 6, 10, Kind::SpecificRange, 0, 2, 0, 2),
      Static("6: other even tiles static", 6, 4, 2),
      Moving("7: every eighth tile moving 0 or 1", 7, 8, Kind::SpecificRange, 0, 2, 0, 2),
      Static("7: other even tiles static", 7, 6, 2),
      Moving("8: every sixth tile moving 0 or 1", 8, 6, Kind::SpecificRange, 0, 2, 0, 2),
      Static("9: other even tiles static", 9, 4, 2),
      R("9: odd tiles empty", 9, 9, Kind::None),
      Moving("10: every third tile moving 2, max untouched", 10, 3, Kind::SpecificDynamic, 2, kUnchanged, 2, 3),
      R("10: others empty", 10, 4, Kind::None),
      Moving("11: every tenth tile moving 0 to 2", 11, 10, Kind::SpecificRange, 0, 3, 0, 3),
      Static("11: other even tiles static, the last variant too", 11, 4, 3),
      R("11: odd tiles empty", 11, 7, Kind::None),
      Moving("12: every eighth tile moving 0 to 2", 12, 16, Kind::SpecificRange, 0, 3, 0, 3),
      Moving("13: every sixth tile moving 0 to 2", 13, 6, Kind::SpecificRange, 0, 3, 0, 3),
      Static("14: other even tiles static", 14, 8, 3),
      Moving("15: every third tile moving 3 or 4", 15, 3, Kind::SpecificRange, 3, 5, 3, 5),
      R("15: others empty", 15, 4, Kind::None),
      R("16-19: odd tiles empty", 16, 3, Kind::None),
      Moving("16-19: every sixth tile any moving", 19, 6, Kind::Dynamic, kUnchanged, kUnchanged, 0, 5),
      Static("16-19: other even tiles static", 17, 4, 3),
      R("20-29: every third tile empty, before the fifths", 20, 15, Kind::None),
      Moving("20-29: every fifth tile any moving", 20, 10, Kind::Dynamic, kUnchanged, kUnchanged, 0, 5),
      Static("20-29: others static", 29, 4, 3),
      R("30-39: every fourth tile empty, before the thirds", 30, 12, Kind::None),
      Moving("30-39: every third tile any moving", 39, 9, Kind::Dynamic, kUnchanged, kUnchanged, 0, 5),
      Static("30-39: others static", 30, 5, 3),
      R("40-49: every fifth tile empty, before the thirds", 40, 15, Kind::None),
      Moving("40-49: every third tile any moving", 49, 3, Kind::Dynamic, kUnchanged, kUnchanged, 0, 5),
      Static("40-49: others static", 40, 4, 3),
      Moving("50-59: every third tile any moving", 50, 3, Kind::Dynamic, kUnchanged, kUnchanged, 0, 5),
      Static("50-59: others static", 59, 4, 3),
      Static("endless stage 0 is difficulty 0, with every static variant", 0, 3, 3, true),
      Static("endless stage 3 is difficulty 9, with every static variant", 3, 4, 3, true),
      Moving("endless stage 5 is difficulty 15", 5, 6, Kind::SpecificRange, 3, 5, 3, 5, true),
  };

  // A length of 1000 keeps the finish line far beyond the largest number in the table, since tiles
  // from the finish on carry no obstacle.
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(0, 1000);
  CasualGameManager& m = *scene.manager;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // The field that does not apply is set to 0, so a placement that read the wrong one would work
    // with difficulty 0. An endless row with stage 5 must behave like difficulty 15.
    m.isInfinite = row.endless;
    m.gameLevel = row.endless ? 0 : row.level;
    m.infiniteStage = row.endless ? row.level : 0;
    // The pool hands out its last entry, so the markers have to go on that tile before LayTile
    // runs the placement. The assertion that tile equals next confirms that the marked tile was
    // the one laid.
    TurnTileScript* next = scene.controller->Level1background().back()->GetComponent<TurnTileScript>();
    next->obstacleMin = next->obstacleMax = kUnchanged;
    const int drawnBefore = m.obstaclesDrawn;

    TurnTileScript* tile = LayTile(scene, row.number);
    ASSERT_EQ(tile, next);
    EXPECT_EQ(tile->obstacleType, row.kind);
    EXPECT_EQ(tile->obstacleMin, row.min);
    EXPECT_EQ(tile->obstacleMax, row.max);
    // One obstacle draw for every kind that draws its variant.
    const bool draws = row.kind == Kind::Static || row.kind == Kind::SpecificRange || row.kind == Kind::Dynamic;
    // None and SpecificDynamic must not touch the counter. SpecificDynamic has a single possible
    // variant, which equals obstacleMin in both of its rows: 0 at level 5 and 2 at level 10.
    EXPECT_EQ(m.obstaclesDrawn - drawnBefore, draws ? 1 : 0);

    const Ref<GameObject>& groupRoot = row.group == Group::Static ? tile->staticObstaclesRoot : tile->dynamicObstaclesRoot;
    if (row.group == Group::None) {
      EXPECT_FALSE(tile->activeObstacle);
    } else {
      ASSERT_TRUE(tile->activeObstacle);
      EXPECT_TRUE(tile->activeObstacle->activeInHierarchy());
      // The variant number is read as the index among the group's children, so it means something
      // only once the parent is known to be the right group.
      EXPECT_EQ(tile->activeObstacle->transform()->parent(), groupRoot->transform());
      const int variant = tile->activeObstacle->transform()->GetSiblingIndex();
      EXPECT_GE(variant, row.firstVariant);
      EXPECT_LT(variant, row.endVariant);
      // The group stands on the anchor of the drawn shape.
      EXPECT_TRUE(Near(groupRoot->transform()->position(), tile->obstacleAnchor->position()));
    }
    // Eight of the ten pooled tiles already lie on the road. Without handing this one back, the
    // table would use up the two spares after two rows.
    Retire(scene, tile);
  }
}

// From difficulty 60 the kind depends on a draw from 0 to 99 and no longer on the tile number, so
// the test forces the draw and lays an even and an odd tile with the same expectation.
TEST(TurnTileObstacles, FromDifficultySixtyTheVariationDrawChoosesMovingOrStatic) {
  struct Case {
    const char* rule;
    bool above50;
    Kind kind;
  };
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(75, 1000);
  for (const Case& c : {Case{"a draw of 51 to 99 is moving", true, Kind::Dynamic},
                        Case{"a draw up to 50 is static", false, Kind::Static}}) {
    SCOPED_TRACE(c.rule);
    // Brings the stream to a point where its next value in the range 0 to 99 meets the condition.
    // If that fails the test must stop, because the kind would then be left to chance.
    ASSERT_TRUE(ArrangeNextDraw(scene.manager->obstacleVariationRandom, 0, 100,
                                [&](int v) { return (v > 50) == c.above50; }));
    for (int number : {4, 5}) {
      SCOPED_TRACE(number);
      TurnTileScript* tile = LayTile(scene, number);
      EXPECT_EQ(tile->obstacleType, c.kind);
      ASSERT_TRUE(tile->activeObstacle);
      Retire(scene, tile);
      // Each placement spends one variation draw; put the wanted one up front again.
      ASSERT_TRUE(ArrangeNextDraw(scene.manager->obstacleVariationRandom, 0, 100,
                                  [&](int v) { return (v > 50) == c.above50; }));
    }
  }
}

// If the obstacle woke first, it would take its centre from the place where the group stood before
// and swing about that point, away from the tile's anchor.
TEST(TurnTileObstacles, MovingGroupReachesTheAnchorBeforeItsObstacleWakes) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(10, 1000);
  // Level 10 shows moving variant 2, which oscillates about where it stood when it woke.
  TurnTileScript* tile = LayTile(scene, 3);
  // Confirms that variant 2 is the swinging obstacle; the check of its centre would say nothing
  // about another kind of motion.
  ASSERT_EQ(TurnRoadScene::ObstacleName(*tile), "Swinger");
  auto* obstacle = tile->activeObstacle->GetComponent<NewDynamicObstacle>();
  ASSERT_EQ(obstacle->obstacleType, NewDynamicObstacle::MotionType::ConstantMovement);
  EXPECT_TRUE(Near(obstacle->oscillationCenter, tile->obstacleAnchor->position()));
}

// Stands for a road detail on a shape: notes how many obstacle draws were made when it woke.
class DrawProbe : public Behaviour {
  ENGINE_COMPONENT(DrawProbe, Behaviour)

 public:
  // Runs at each activation, so a second showing of the same tile overwrites the count noted at
  // the first.
  void OnEnable() override { obstaclesDrawnAtWake = CasualGameManager::Instance()->obstaclesDrawn; }
  // -1 means the shape never woke, which cannot be mistaken for a real count.
  FIELD(Setting, int, obstaclesDrawnAtWake) = -1;
};

TEST(TurnTileObstacles, BehavioursOnTheShapeWakeBeforeTheObstacleIsDrawn) {
  TurnRoadScene scene;
  // The probes go on the template before Wake so that the pooled tiles, which are clones of it,
  // carry them too.
  for (Transform* shape : scene.tileTemplate->transform()->Find("Shapes")->children()) {
    shape->gameObject()->AddComponent<DrawProbe>();
  }
  scene.Wake();
  scene.StartCareerLevel(0, 1000);
  // A pooled tile is shown twice: fresh, and again with its groups already shown once.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    const int drawnBefore = scene.manager->obstaclesDrawn;
    TurnTileScript* tile = LayTile(scene, 3);
    ASSERT_EQ(tile->obstacleType, Kind::Static);
    EXPECT_EQ(scene.manager->obstaclesDrawn, drawnBefore + 1);
    // Together with the check above this fixes the order: one draw was made, and the shape woke
    // before it. Had the obstacle come first, the probe would hold drawnBefore + 1.
    EXPECT_EQ(tile->activeBackground->GetComponent<DrawProbe>()->obstaclesDrawnAtWake, drawnBefore);
    Retire(scene, tile);
  }
}

// Level 15 asks for variants 3 and 4, that is min 3 and max 5. With four moving variants, numbered
// 0 to 3, the exclusive max drops to 4 and variant 3 is the one choice left, so the name can be
// checked exactly.
TEST(TurnTileObstacles, MovingRangeIsClampedToTheVariantsThereAre) {
  TurnRoadOptions options;
  options.tile.movingObstacles = 4;
  TurnRoadScene scene(options);
  scene.Wake();
  scene.StartCareerLevel(15, 1000);
  TurnTileScript* tile = LayTile(scene, 3);
  EXPECT_EQ(tile->obstacleType, Kind::SpecificRange);
  EXPECT_EQ(tile->obstacleMin, 3);
  EXPECT_EQ(tile->obstacleMax, 4);
  EXPECT_EQ(TurnRoadScene::ObstacleName(*tile), "Spinner");
}

TEST(TurnTileObstacles, ATileShownAgainStartsWithoutItsOldObstacle) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(20, 1000);
  TurnTileScript* tile = LayTile(scene, 10);
  ASSERT_TRUE(tile->activeObstacle);
  // Kept as a plain pointer because Retire clears activeObstacle, while the object itself stays on
  // the tile and must be found switched off.
  GameObject* shown = tile->activeObstacle.get();
  Retire(scene, tile);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(tile->activeObstacle);
  // Tile 3 of level 20 carries nothing.
  ASSERT_EQ(LayTile(scene, 3), tile);
  EXPECT_FALSE(tile->activeObstacle);
  // Looks through both groups, so an obstacle left on in the group that was not used last is
  // caught as well.
  for (Transform* group : {tile->staticObstaclesRoot->transform(), tile->dynamicObstaclesRoot->transform()}) {
    for (Transform* child : group->children()) EXPECT_FALSE(child->gameObject()->activeSelf());
  }
}

}  // namespace
}  // namespace enginetest
