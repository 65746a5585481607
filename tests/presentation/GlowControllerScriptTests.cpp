/*
 * Checks what the glow behaviour writes to a material in its single fade and in its repeating
 * pulse. The fade tests share a prepared stage and compare the material's colour after each frame
 * with known colours. The pulse test puts two behaviours on one material, where the order of
 * updates decides which colour remains.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/math/Mathf.h"
#include "presentation/GlowControllerScript.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

const Color kOwn(0.0f, 1.0f, 0.0f, 1.0f);
const Color kFrom(1.0f, 0.0f, 0.0f, 1.0f);
const Color kGlow(0.0f, 0.0f, 1.0f, 1.0f);
const Color kUntouched(0.5f, 0.5f, 0.5f, 0.5f);

// A prop drawn with a material of its own colour, glowing in fade mode.
struct Fade {
  // The body runs after the member initialisers below, so the stage and the material already exist
  // here. The fade is set up before the wake, ahead of the first frame.
  Fade() {
    material->color = kOwn;
    glow = stage.Drawn("Sign", material)->AddComponent<GlowControllerScript>();
    glow->fadeOnce = true;
    glow->fadeFromColor = kFrom;
    glow->glowColor = kGlow;
    stage.Wake();
  }
  PropStage stage{false};
  std::shared_ptr<Material> material = std::make_shared<Material>("SignGlow");
  GlowControllerScript* glow = nullptr;
};

TEST(GlowControllerScript, TheFadeWritesFortyOneFramesThenLeavesTheMaterialAlone) {
  Fade f;
  f.stage.Step();
  EXPECT_EQ(f.material->color, kFrom) << "the first write is the start colour";
  // Starts at one because the write of the start colour above already counts.
  int writes = 1;
  for (int frame = 0; frame < 60; ++frame) {
    // This marker cannot be mistaken for a fade colour: between red and blue the green stays 0 and
    // the alpha 1, while the marker has 0.5 in both.
    f.material->color = kUntouched;
    f.stage.Step();
    if (f.material->color != kUntouched) ++writes;
  }
  EXPECT_EQ(writes, 41);
  EXPECT_GE(f.glow->fadeProgress, 1.0f);
}

TEST(GlowControllerScript, ADisableMidFadePutsBackTheOwnColourAndTheFadeResumesWhereItStopped) {
  Fade f;
  f.stage.Step(1.0f / 60.0f, 10);
  const float stoppedAt = f.glow->fadeProgress;
  f.glow->SetEnabled(false);
  EXPECT_EQ(f.material->color, kOwn);

  f.glow->SetEnabled(true);
  f.stage.Step();
  // The first write after the enable uses the progress as it stood at the disable, so the colour
  // is set before the progress moves on.
  EXPECT_EQ(f.material->color, Color::Lerp(kFrom, kGlow, stoppedAt));

  // Once the fade has run, a disable and an enable leave the material at its own colour.
  f.stage.Step(1.0f / 60.0f, 40);
  // By now 10 + 1 + 40 = 51 frames have run, more than the 41 the fade writes.
  f.glow->SetEnabled(false);
  f.glow->SetEnabled(true);
  f.stage.Step(1.0f / 60.0f, 5);
  EXPECT_EQ(f.material->color, kOwn);
}

TEST(GlowControllerScript, DisabledBeforeItsFirstFrameItTouchesNothing) {
  PropStage stage(false);
  const auto material = std::make_shared<Material>("Trim");
  material->color = kOwn;
  auto* glow = stage.Drawn("Trim", material)->AddComponent<GlowControllerScript>();
  glow->fadeOnce = true;
  // A base colour unlike the material's own makes a stray write visible.
  glow->baseColor = kUntouched;
  stage.Wake();
  glow->SetEnabled(false);
  stage.Step();
  EXPECT_EQ(material->color, kOwn);
}

TEST(GlowControllerScript, TwoPulsesOnOneSharedMaterialShowTheLastWriter) {
  PropStage stage(false);
  const auto shared = std::make_shared<Material>("PlayerGlow");
  GlowControllerScript* pulses[2];
  const Color bases[2] = {Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f)};
  for (int i = 0; i < 2; ++i) {
    pulses[i] = stage.Drawn("Prop" + std::to_string(i), shared)->AddComponent<GlowControllerScript>();
    pulses[i]->baseColor = bases[i];
    pulses[i]->glowColor = Color::white();
  }
  stage.Wake();
  // Half a second into the clock: a quarter of the way from base to glow.
  stage.Step(0.5f);
  const float toGlow = Mathf::PingPong(0.5f * 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(toGlow, 0.25f);
  // Each behaviour keeps the colour it worked out, even though the second one has overwritten it
  // on the material.
  EXPECT_EQ(pulses[0]->currentColor, Color::Lerp(bases[0], Color::white(), toGlow));
  EXPECT_EQ(shared->color, Color::Lerp(bases[1], Color::white(), toGlow)) << "the later prop runs last";
  // The pulse turns back after 2 seconds.
  stage.Step(2.0f);
  // The clock is at 2.5 seconds: 2.5 x 0.5 = 1.25, which folds back to 2 - 1.25 = 0.75.
  EXPECT_EQ(shared->color, Color::Lerp(bases[1], Color::white(), 0.75f));
}

}  // namespace
}  // namespace enginetest
