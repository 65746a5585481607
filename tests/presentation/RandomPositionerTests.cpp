#include <gtest/gtest.h>

#include "game/SeededRandom.h"
#include "presentation/RandomPositioner.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

// The manager's obstacle sequence as the manager would go on with it: never the last value twice.
class Following {
 public:
  explicit Following(const CasualGameManager& manager)
      : random_(manager.obstacleRandom), last_(manager.lastObstacle) {}
  int Next(int min, int max) {
    int value = random_.NextInRange(min, max);
    while (value == last_) value = random_.NextInRange(min, max);
    last_ = value;
    return value;
  }

 private:
  SeededRandom random_;
  int last_;
};

RandomPositioner* Positioner(PropStage& stage, int minY, int maxY) {
  GameObject* parent = stage.Object("Tile", Vector3(100.0f, 0.0f, 0.0f));
  GameObject* prop = stage.Object("Beacon", Vector3(101.0f, 2.0f, 3.0f), parent);
  prop->SetActive(false);
  auto* positioner = prop->AddComponent<RandomPositioner>();
  positioner->minX = 0;
  positioner->maxX = 10;
  positioner->minY = minY;
  positioner->maxY = maxY;
  positioner->minZ = 0;
  positioner->maxZ = 10;
  return positioner;
}

TEST(RandomPositioner, DrawsXThenYThenZFromTheObstacleSequenceOnEveryEnable) {
  PropStage stage;
  RandomPositioner* positioner = Positioner(stage, 0, 10);
  stage.Wake();
  stage.Step();
  CasualGameManager& m = *stage.manager;
  for (int enable = 0; enable < 2; ++enable) {
    SCOPED_TRACE(enable);
    Following sequence(m);
    const int drawn = m.obstaclesDrawn;
    // One range for all three axes: only the order tells which draw went where.
    const int x = sequence.Next(0, 10);
    const int y = sequence.Next(0, 10);
    const int z = sequence.Next(0, 10);
    positioner->gameObject()->SetActive(true);
    EXPECT_EQ(positioner->transform()->localPosition(), Vector3(1.0f + x, 2.0f + y, 3.0f + z))
        << "measured from the creation position every time";
    EXPECT_EQ(m.obstaclesDrawn, drawn + 3);
    // The road's next obstacle comes from later in the sequence and differs from z.
    EXPECT_EQ(m.GetObstacle(0, 10), sequence.Next(0, 10));
    EXPECT_NE(m.lastObstacle, z);
    positioner->gameObject()->SetActive(false);
  }
}

TEST(RandomPositioner, ARangeOfFewerThanTwoValuesGivesItsMinimumAndDrawsNothing) {
  PropStage stage;
  RandomPositioner* positioner = Positioner(stage, 5, 6);
  stage.Wake();
  stage.Step();
  CasualGameManager& m = *stage.manager;
  // The single value is the last one drawn: a draw could never give another.
  m.lastObstacle = 5;
  const int drawn = m.obstaclesDrawn;
  positioner->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(positioner->transform()->localPosition().y, 7.0f);
  EXPECT_EQ(m.obstaclesDrawn, drawn + 2);
  EXPECT_EQ(stage.log.Count("fewer than two values"), 1u);
}

}  // namespace
}  // namespace enginetest
