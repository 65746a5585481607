/*
 * Steps a world with one scrolling material in one-second frames and reads the texture offset back
 * from that shared material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "presentation/textureScroller.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(textureScroller, TheOffsetFollowsTheClockUnwrappedAndStandsStillAtTimeScaleZero) {
  PropStage stage(false);
  const auto arrows = std::make_shared<Material>("RoadArrows");
  auto* scroller = stage.Drawn("Arrows", arrows)->AddComponent<textureScroller>();
  scroller->scrollSpeedX = -0.05f;
  scroller->scrollSpeedY = 0.1f;
  stage.Wake();
  stage.Step(1.0f, 100);
  // 100 s at -0.05 a second make -5; an offset wrapped to one texture would read 0.
  EXPECT_NEAR(arrows->mainTextureOffset.x, -5.0f, 1e-5f);
  EXPECT_NEAR(arrows->mainTextureOffset.y, 10.0f, 1e-5f);

  stage.world.time().SetTimeScale(0.0f);
  stage.Step(1.0f, 10);
  EXPECT_NEAR(arrows->mainTextureOffset.y, 10.0f, 1e-5f);
}

}  // namespace
}  // namespace enginetest
