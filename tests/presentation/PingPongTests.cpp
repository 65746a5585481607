/*
 * Checks the up and down motion of a prop about its start height, first with two props moving in
 * opposite directions and then with no range to move in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/PingPong.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(PingPong, OppositeDirectionsMirrorEachOtherAboutTheirStartHeights) {
  PropStage stage;
  PingPong* props[2];
  for (int i = 0; i < 2; ++i) props[i] = stage.Object("Balloon", Vector3(4.0f * i, 3.0f, 0.0f))->AddComponent<PingPong>();
  stage.Wake();
  for (int i = 0; i < 2; ++i) {
    props[i]->speed = 1.3f;
    // Only the direction differs between the two, so their offsets must cancel at each frame: with
    // one at 3 + 2 = 5, the other is at 3 - 2 = 1.
    props[i]->direction = i == 0 ? 1 : -1;
  }
  for (int frame = 0; frame < 200; ++frame) {
    stage.Step();
    const float up = props[0]->transform()->position().y - 3.0f;
    const float down = props[1]->transform()->position().y - 3.0f;
    ASSERT_NEAR(up, -down, 1e-5f) << frame;
    ASSERT_LE(std::fabs(up), 5.0f + 1e-5f) << "within half the range of 10";
  }
}

TEST(PingPong, ARangeOfZeroHoldsTheStartHeightInsteadOfGivingNaN) {
  PropStage stage;
  auto* prop = stage.Object("Lamp", Vector3(1.0f, 2.0f, 3.0f))->AddComponent<PingPong>();
  // With no range, a phase worked out by dividing by it would be undefined, and a NaN height would
  // spoil the position.
  prop->range = 0.0f;
  stage.Wake();
  stage.Step(1.0f / 60.0f, 30);
  EXPECT_EQ(prop->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_FALSE(std::isnan(prop->transform()->position().y));
}

}  // namespace
}  // namespace enginetest
