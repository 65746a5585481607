/*
 * Pins the numbers the manager draws from its seeded generators, together with the counters,
 * history queues and mesh indexes that go with them. Tests build a Manager, which sets the seeds
 * and wakes the scene, then call the draw methods and compare the results with hand-worked lists
 * or with a twin SeededRandom of the same seed. A generator moves on with its draws, so the number
 * and order of calls inside a test are part of what it checks.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/SeededRandom.h"
#include "platform/core/Log.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;

// A woken manager; its generators are made at creation from the seeds set before.
struct Manager {
  explicit Manager(int levelSeed = 0, int backgroundSeed = 0) {
    scene.manager->levelSeed = levelSeed;
    scene.manager->backgroundSeed = backgroundSeed;
    scene.Wake();
  }
  ManagerScene scene;
  // Members are built in declaration order, so this reference has to stay below scene, whose
  // manager it binds to.
  CasualGameManager& m = *scene.manager;
};

template <class Draw>
std::vector<int> Draws(int n, Draw draw) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(draw());
  return out;
}

// Seed 3 (career level 0) and seed 16 in 0..10, as worked out by hand for SeededRandom.
const std::vector<int> kSeed3 = {2, 1, 8, 4, 4, 8, 6, 4, 8, 5, 8, 7};
const std::vector<int> kSeed16 = {0, 4, 2, 7, 6, 4, 3, 2, 1, 2, 4, 7};

TEST(CasualGameManagerRandom, EachSequenceDrawsFromItsOwnGeneratorMadeAtCreation) {
  Manager a(3, 16);
  EXPECT_EQ(Draws(12, [&] { return a.m.GetObstacleVariation(0, 10); }), kSeed3);
  // Twelve values have already gone through GetObstacleVariation, so a shared generator would
  // continue with its 13th value here instead of starting the list again.
  EXPECT_EQ(Draws(12, [&] { return a.m.GetRoadVariation(0, 10); }), kSeed3)
      << "three generators of a level share the seed and yield the same sequence";
  EXPECT_EQ(Draws(12, [&] { return a.m.GetBackground(0, 10); }), kSeed16);
  // GetBackground counts one tile per call and the two variation draws count none: 36 draws, 12
  // tiles.
  EXPECT_EQ(a.m.tileCount, 12);
}

TEST(CasualGameManagerRandom, GetObstacleNeverRepeatsAndEveryRejectedValueCostsADraw) {
  Manager a(3);
  // kSeed3 with its second 4 redrawn away.
  EXPECT_EQ(Draws(9, [&] { return a.m.GetObstacle(0, 10); }), (std::vector<int>{2, 1, 8, 4, 8, 6, 4, 8, 5}));
  // The counter follows returned obstacles, not draws: these nine results used up ten draws, 2 1 8
  // 4 (4) 8 6 4 8 5.
  EXPECT_EQ(a.m.obstaclesDrawn, 9);
  EXPECT_EQ(a.m.lastObstacle, 5);

  Manager b;
  // Max is exclusive, so this range offers just 0 and 1, and a sequence without repeats has to
  // alternate.
  std::vector<int> alternating = Draws(12, [&] { return b.m.GetObstacle(0, 2); });
  for (std::size_t i = 1; i < alternating.size(); ++i) {
    EXPECT_NE(alternating[i], alternating[i - 1]) << i;
  }

  // The last value is shared by every caller and range.
  Manager c;
  // Every range here holds at least two values, so one that differs from the last can be found.
  const int ranges[][2] = {{0, 3}, {1, 3}, {0, 2}, {2, 5}, {0, 3}, {1, 4}, {0, 2}, {1, 3}};
  int previous = -1;
  for (const auto& r : ranges) {
    const int value = c.m.GetObstacle(r[0], r[1]);
    EXPECT_NE(value, previous);
    EXPECT_GE(value, r[0]);
    EXPECT_LT(value, r[1]);
    previous = value;
  }
}

TEST(CasualGameManagerRandom, RangesWithoutASecondValueReturnMinWithoutDrawing) {
  struct Case {
    const char* rule;
    int lastObstacle, min, max, result;
    bool logs;
  } cases[] = {
      {"one value, the last one: returned rather than redrawn for ever", 5, 5, 6, 5, true},
      {"one value, another than the last", 2, 5, 6, 5, false},
      {"an empty range", 5, 5, 5, 5, true},
      {"max below min: the caller gets min", 1, 7, 3, 7, true},
  };
  for (const Case& c : cases) {
    // Opened before the manager wakes, so a line logged by the wake would upset the count below as
    // well.
    engine::LogCapture log;
    Manager a;
    a.m.lastObstacle = c.lastObstacle;
    EXPECT_EQ(a.m.GetObstacle(c.min, c.max), c.result) << c.rule;
    EXPECT_EQ(a.m.obstaclesDrawn, 1) << c.rule << ": still counted";
    EXPECT_EQ(a.m.lastObstacle, c.result) << c.rule << ": still kept";
    EXPECT_EQ(log.lines().size(), c.logs ? 1u : 0u) << c.rule;
    // The last obstacle is 5 or 7 by now, so a 9 is not redrawn as a repeat. Had the case above
    // used up a draw, this call would get the second value of seed 0.
    EXPECT_EQ(a.m.GetObstacle(0, 10), 9) << c.rule << ": still the first draw of seed 0, nothing was drawn";
  }
}

TEST(CasualGameManagerRandom, BackgroundLevelStepsEveryIntervalOfTilesOnlyWhenAsked) {
  struct Case {
    const char* rule;
    bool levelChange;
    int missionIndex;
    float interval;
    std::vector<int> steppedAtTiles;
    // What is left of 45 tiles after the steps: with interval 20 the counter restarts at tiles 20
    // and 40 and ends at 5. With 20.5 a whole count is never equal to the interval, so it runs on
    // to 45.
    int counterAfter45;
  } cases[] = {
      {"every 20th tile steps the level", true, -1, 20.0f, {20, 40}, 5},
      {"an interval that no count equals never steps it", true, -1, 20.5f, {}, 45},
      {"switched off: nothing counts", false, -1, 20.0f, {}, 0},
      {"a mission run: nothing counts", true, 4, 20.0f, {}, 0},
  };
  for (const Case& c : cases) {
    Manager a;
    a.m.levelChangeEnabled = c.levelChange;
    a.m.missionIndex = c.missionIndex;
    a.m.levelChangeInterval = c.interval;
    std::vector<int> stepped;
    for (int tile = 1; tile <= 45; ++tile) {
      const int before = a.m.backgroundLevel;
      a.m.GetBackground(0, 10);
      if (a.m.backgroundLevel == before + 1) stepped.push_back(tile);
    }
    EXPECT_EQ(stepped, c.steppedAtTiles) << c.rule;
    EXPECT_EQ(a.m.backgroundLevel, 1 + static_cast<int>(c.steppedAtTiles.size())) << c.rule;
    EXPECT_EQ(a.m.tilesSinceLevelChange, c.counterAfter45) << c.rule;
    // The tile count goes on even where the level counter stands still.
    EXPECT_EQ(a.m.tileCount, 45) << c.rule;
  }
}

TEST(CasualGameManagerRandom, SyncRandomsDiscardsRawDrawsAndTouchesNoCounter) {
  Manager a;
  a.m.lastObstacle = 7;
  a.m.syncRandoms(2, 3);
  SeededRandom background(0), obstacle(0);
  background.NextRaw();
  background.NextRaw();
  for (int i = 0; i < 3; ++i) obstacle.NextRaw();
  EXPECT_EQ(a.m.lastObstacle, 7);
  EXPECT_EQ(a.m.tileCount, 0);
  EXPECT_EQ(a.m.obstaclesDrawn, 0);
  EXPECT_EQ(a.m.GetBackground(0, 1000), background.NextInRange(0, 1000));
  EXPECT_EQ(a.m.GetObstacleVariation(0, 1000), SeededRandom(0).NextInRange(0, 1000)) << "untouched";
  const int next = obstacle.NextInRange(0, 1000);
  // Guards the check below: with lastObstacle at 7, an expected value of 7 would be redrawn and
  // the twin would no longer match.
  ASSERT_NE(next, 7);
  EXPECT_EQ(a.m.GetObstacle(0, 1000), next);
}

TEST(CasualGameManagerRandom, HistoryQueuesKeepTheLastTenRecords) {
  Manager a;
  // The three fields get different values for the same tile, so a record pushed to the wrong queue
  // shows. Of 25 records the first 15 drop out and 16 to 25 remain, oldest first.
  for (int tile = 1; tile <= 25; ++tile) {
    a.m.tileCount = tile;
    a.m.obstaclesDrawn = tile * 2;
    a.m.backgroundLevel = 100 + tile;
    a.m.updateQueues();
  }
  std::deque<int> tiles, obstacles, levels;
  for (int tile = 16; tile <= 25; ++tile) {
    tiles.push_back(tile);
    obstacles.push_back(tile * 2);
    levels.push_back(100 + tile);
  }
  EXPECT_EQ(a.m.tileCountHistory, tiles);
  EXPECT_EQ(a.m.obstaclesDrawnHistory, obstacles);
  EXPECT_EQ(a.m.backgroundLevelHistory, levels);

  a.m.ResetQueues();
  EXPECT_TRUE(a.m.tileCountHistory.empty() && a.m.obstaclesDrawnHistory.empty() &&
              a.m.backgroundLevelHistory.empty());
}

TEST(CasualGameManagerRandom, ChosenMeshIndexFoldsIntoTheList) {
  struct Case {
    const char* rule;
    int index, expected;
  } cases[] = {
      {"inside the list", 4, 4},  {"one past the end wraps to 0", 5, 0}, {"12 of 5 is 2", 12, 2},
      {"negative is 0", -3, 0},   {"far beyond the end", 1000003, 3},
  };
  Manager a;  // five background meshes, four road details
  // Indexes past the end are taken modulo the list length: 1000003 modulo 5 is 3, and 9 modulo the
  // four road details is 1.
  for (const Case& c : cases) {
    EXPECT_EQ(a.m.GetChosenBackground(c.index), c.expected) << c.rule;
  }
  EXPECT_EQ(a.m.GetChosenRoadDetail(9), 1);

  engine::LogCapture log;
  a.m.backgroundMeshes.clear();
  a.m.roadDetailMeshes.clear();
  EXPECT_EQ(a.m.GetChosenBackground(12), 0);
  EXPECT_EQ(a.m.GetChosenRoadDetail(3), 0);
  EXPECT_EQ(log.Count("is empty"), 2u);
}

}  // namespace
}  // namespace enginetest
