#include <gtest/gtest.h>

#include "support/HoverStage.h"

namespace enginetest {
namespace {

TEST(GameGUI, APressSetsThrustWobbleAndThrusterAndTheReleaseClearsThem) {
  HoverStage stage;
  stage.Wake();
  stage.gui->OnThrusterPress();
  EXPECT_TRUE(stage.hover->thrusting);
  EXPECT_TRUE(stage.hover->wobbleRequest);
  EXPECT_TRUE(stage.hover->thrusterOn);
  EXPECT_EQ(stage.log.Count("Preeeeessss"), 1u);
  stage.gui->OnThrusterRelease();
  EXPECT_FALSE(stage.hover->thrusting);
  EXPECT_FALSE(stage.hover->wobbleRequest);
  EXPECT_FALSE(stage.hover->thrusterOn);
  EXPECT_EQ(stage.log.Count("Preeeeessss"), 1u) << "only the press logs";
}

TEST(GameGUI, WithoutAHoverBodyNamedPlayerItIgnoresThePresses) {
  struct Case {
    const char* rule;
    HoverStageOptions options;
  } const cases[] = {
      {"no object named Player", {.bodyName = "Hover"}},
      {"Player without a PlayerScript", {.playerScript = false}},
  };
  for (const Case& c : cases) {
    HoverStage stage(c.options);
    stage.Wake();
    stage.gui->OnThrusterPress();
    stage.Frames(3);
    stage.gui->OnThrusterRelease();
    stage.Frames(3);
    EXPECT_EQ(stage.log.Count("GameGUI: no PlayerScript"), 1u) << c.rule;
    EXPECT_EQ(stage.log.Count("Preeeeessss"), 1u) << c.rule << ": the press still logs";
    if (stage.hover) {
      EXPECT_FALSE(stage.hover->gameStarted) << c.rule;
    }
    EXPECT_EQ(stage.body->velocity(), engine::Vector3()) << c.rule;
  }
}

}  // namespace
}  // namespace enginetest
