/*
 * Starts the thruster's particles from the physics step once the interface handler has switched
 * the hover body's thruster on. HoverStage links the parts: a press on gui sets thrusterOn on the
 * body, and the thruster reads it from a parent.
 */
#include <gtest/gtest.h>

#include "support/HoverStage.h"

namespace enginetest {
namespace {

TEST(ThrusterScript, PlaysFromTheFirstStepWithTheThrusterOnAndKeepsPlayingAfterTheRelease) {
  HoverStage stage;
  stage.Wake();
  EXPECT_FALSE(stage.particles->isPlaying());
  stage.gui->OnThrusterPress();
  // A frame of zero length runs no physics step, which shows that the press alone starts nothing.
  stage.world.Step(0.0f);
  EXPECT_FALSE(stage.particles->isPlaying()) << "no physics step yet";
  stage.Frames(1);
  EXPECT_TRUE(stage.particles->isPlaying()) << "found two levels up the hover body";
  stage.gui->OnThrusterRelease();
  stage.Frames(10);
  EXPECT_TRUE(stage.particles->isPlaying()) << "how long it emits is the emitter's own";
}

TEST(ThrusterScript, WithoutTheHoverBodyOrItsParticlesItIgnoresTheSteps) {
  struct Case {
    const char* rule;
    HoverStageOptions options;
    const char* logged;
  } const cases[] = {
      {"not under the hover body", {.thrusterUnderBody = false}, "no PlayerScript on Thruster or a parent"},
      {"no particle system", {.particles = false}, "no ParticleSystem on Thruster"},
  };
  for (const Case& c : cases) {
    HoverStage stage(c.options);
    stage.Wake();
    stage.gui->OnThrusterPress();
    stage.Frames(5);
    if (stage.particles) {
      EXPECT_FALSE(stage.particles->isPlaying()) << c.rule;
    }
    // The press did reach the body, so the silence comes from the thruster's missing part.
    EXPECT_TRUE(stage.hover->thrusterOn) << c.rule;
    EXPECT_EQ(stage.log.Count(c.logged), 1u) << c.rule;
  }
}

}  // namespace
}  // namespace enginetest
