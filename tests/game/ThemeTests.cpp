/*
 * Checks how the manager derives its colours and where it writes them: seeded palettes, wrap
 * rules, the full theme of a level or an endless stage, and the two timed fades. A main colour
 * comes from the palette at the level's position or, in an endless run, from the stage, and the
 * secondary and accent hues lie a third of the circle to either side. ApplyLevelTheme writes
 * everything at once, while the fades write part of it frame by frame. The fade tests use a frame
 * length that adds up exactly in binary, so they can check the last step before and after the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::Color;

float Hue(Color c) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(c, h, s, v);
  return h;
}

// The splash stays up: no menu paints over what a test watches.
ManagerSceneOptions Quiet() {
  ManagerSceneOptions options;
  options.runIntro = false;
  return options;
}

// Compares channel by channel with a small tolerance, which absorbs the rounding of trips through
// HSV.
void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

struct Palettes {
  std::vector<Color> main, secondary, accent;
};

Palettes BuiltPalettes(int seed, int size) {
  ManagerScene scene;
  scene.manager->paletteSeed = seed;
  scene.manager->paletteSize = size;
  // The palettes are built on waking, so seed and size have to be set first. The lists are
  // returned as copies because the scene ends with this function.
  scene.Wake();
  return {scene.manager->mainPalette, scene.manager->secondaryPalette, scene.manager->accentPalette};
}

TEST(Theme, PalettesDependOnTheSeedAndSizeAlone) {
  const Palettes first = BuiltPalettes(7, 20);
  const Palettes again = BuiltPalettes(7, 20);
  const Palettes other = BuiltPalettes(8, 20);
  const Palettes longer = BuiltPalettes(7, 30);

  ASSERT_EQ(first.main.size(), 20u);
  ASSERT_EQ(longer.main.size(), 30u);
  int differing = 0;
  for (std::size_t i = 0; i < 20; ++i) {
    const std::string at = "entry " + std::to_string(i);
    EXPECT_EQ(first.main[i], again.main[i]) << at;
    EXPECT_EQ(first.secondary[i], again.secondary[i]) << at;
    EXPECT_EQ(first.accent[i], again.accent[i]) << at;
    EXPECT_EQ(first.main[i], longer.main[i]) << "a longer palette keeps the earlier " << at;
    if (first.main[i] != other.main[i]) ++differing;

    // Pale main colours from 255ths of the circle; the other two a third away on either side.
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(first.main[i], h, s, v);
    EXPECT_NEAR(s, 0.18f, 1e-5f) << at;
    EXPECT_NEAR(v, 1.0f, 1e-6f) << at;
    EXPECT_NEAR(h * 255.0f, std::round(h * 255.0f), 1e-3f) << at;
    // Both hues wrap into 0 to 1: a main hue of 0.2 gives a secondary of -0.133, which becomes
    // 0.867, and a main hue of 0.8 gives an accent of 1.133, which becomes 0.133.
    float wantSecondary = h - 0.333f;
    if (wantSecondary < 0) wantSecondary += 1;
    float wantAccent = h + 0.333f;
    if (wantAccent > 1) wantAccent -= 1;
    ExpectColor(first.secondary[i], Color::HSVToRGB(wantSecondary, 0.65f, 1.0f), "secondary " + at);
    ExpectColor(first.accent[i], Color::HSVToRGB(wantAccent, 0.6f, 0.9f), "accent " + at);
  }
  // Single entries of two seeds may coincide by chance, so more than half of the 20 have to differ
  // rather than all of them.
  EXPECT_GT(differing, 10) << "another seed gives other palettes";
}

TEST(Theme, ConsecutiveHuesAreAtLeastFifteenHundredthsApartOnTheLine) {
  ManagerScene scene;
  scene.Wake();
  CasualGameManager& m = *scene.manager;
  bool crossedTheEnds = false;
  for (int seed = 0; seed < 300; ++seed) {
    // Each seed starts a new sequence with the last hue at 0.5, so its first draw has to fall
    // outside 0.35 to 0.65, and each later draw is measured against the one before it.
    m.paletteRandom = SeededRandom(seed);
    m.lastHue = 0.5f;
    float previous = m.lastHue;
    for (int i = 0; i < 40; ++i) {
      const float hue = Hue(m.RandomDistinctHueColor(0.18f, 1.0f));
      ASSERT_GE(std::fabs(hue - previous), 0.15f - 1e-4f) << "seed " << seed << " draw " << i;
      ASSERT_FLOAT_EQ(m.lastHue * 255.0f, std::round(m.lastHue * 255.0f)) << "lastHue keeps the drawn 255th";
      // Distance is a plain difference, not one around the circle: 0.02 after 0.98 differs by 0.96
      // and is allowed, although the two are only 0.04 apart on the circle. This flag proves that
      // such a pair was drawn.
      if (std::fabs(hue - previous) > 0.85f) crossedTheEnds = true;
      previous = hue;
    }
  }
  EXPECT_TRUE(crossedTheEnds) << "hues near 0 and near 1 count as distinct";
}

TEST(Theme, WrapRulesAndHueShifts) {
  ManagerScene scene;
  scene.Wake();
  CasualGameManager& m = *scene.manager;  // 20 palette colours; backgrounds red, green, blue

  // Too large positions wrap by remainder, 45 over 20 giving 5, but negative ones do not: a
  // palette takes its last entry for -1 and -37 alike, the background colours their first. Stage
  // hues advance by 20/255, so stage 13 reaches 260/255 and wraps to 5/255. Stage 0 has hue 0 and
  // saturation 0.18, which leaves green at 1 - 0.18 = 0.82.
  struct Case {
    const char* rule;
    float actual;
    float expected;
  } cases[] = {
      {"palette position 0 is itself", float(m.GetNextColorEnumerator(0)), 0},
      {"palette position 19 is itself", float(m.GetNextColorEnumerator(19)), 19},
      {"palette position 20 wraps to 0", float(m.GetNextColorEnumerator(20)), 0},
      {"palette position 45 wraps to 5", float(m.GetNextColorEnumerator(45)), 5},
      {"palette position -1 is the last", float(m.GetNextColorEnumerator(-1)), 19},
      {"palette position -37 is the last", float(m.GetNextColorEnumerator(-37)), 19},
      {"background colour 2 is itself (blue)", m.SelectNextBackGroundColor(2).b, 1},
      {"background colour 4 wraps to 1 (green)", m.SelectNextBackGroundColor(4).g, 1},
      {"background colour -2 is the first (red)", m.SelectNextBackGroundColor(-2).r, 1},
      {"shift +1 of hue 0.9 wraps to 0.233", Hue(m.HueShiftedColor(Color::HSVToRGB(0.9f, 1, 1), 1, 1, +1)), 0.233f},
      {"shift -1 of hue 0.1 wraps to 0.767", Hue(m.HueShiftedColor(Color::HSVToRGB(0.1f, 1, 1), 1, 1, -1)), 0.767f},
      {"shift -1 of hue 0.5 is 0.167", Hue(m.HueShiftedColor(Color::HSVToRGB(0.5f, 1, 1), 1, 1, -1)), 0.167f},
      {"the shift ignores the colour's own saturation",
       Hue(m.HueShiftedColor(Color::HSVToRGB(0.4f, 0.1f, 0.3f), 1, 1, +1)), 0.733f},
      {"stage 1 turns the hue by 20/255", Hue(m.InfiniteStageColor(1)), 20.0f / 255.0f},
      {"stage 13 wraps to 260/255 - 1", Hue(m.InfiniteStageColor(13)), 260.0f / 255.0f - 1.0f},
      {"stage 0 is pale red: green", m.InfiniteStageColor(0).g, 0.82f},
      {"stage 0 is pale red: red", m.InfiniteStageColor(0).r, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 2e-4f) << c.rule;

  // Saturation and brightness are the ones asked for.
  float h = 0, s = 0, v = 0;
  // Red has full saturation and brightness, so 0.6 and 0.9 can only come from the arguments.
  Color::RGBToHSV(m.HueShiftedColor(Color::red(), 0.6f, 0.9f, +1), h, s, v);
  EXPECT_NEAR(s, 0.6f, 1e-5f);
  EXPECT_NEAR(v, 0.9f, 1e-5f);
}

// A scene whose every theme target shows whether it was written.
struct ThemeScene : ManagerScene {
  ThemeScene() : ManagerScene(Quiet()) {
    Wake();
    Step();
    CasualGameManager& m = *manager;
    // Two different alphas below 1 show whether a theme write keeps the alpha of each image or
    // replaces it.
    m.tintedImage->color = Color(0, 0, 0, 0.25f);
    m.tintedImage2->color = Color(0, 0, 0, 0.75f);
    // Hidden controls are themed too, so they show the right colours when they appear.
    m.gdprButton->SetActive(false);
    m.newVehiclesBadge->SetActive(false);
    // Confirms that the controls on the settings panel really are hidden, which the checks on
    // hidden toggles and the slider depend on.
    EXPECT_FALSE(m.settingsPanel->activeInHierarchy());
  }
  // The index picks the child of the control whose own first child carries the image: 0 for the
  // toggles, 2 for the slider.
  engine::Image* ChildImage(engine::Component* control, int first) {
    return control->transform()->GetChild(first)->GetChild(0)->gameObject()->GetComponent<engine::Image>();
  }
};

TEST(Theme, ApplyLevelThemeWritesEveryTargetOfACareerLevel) {
  ThemeScene scene;
  CasualGameManager& m = *scene.manager;
  // With 20 palette entries level 21 wraps to 1 and the level before it, 20, wraps to 0, the entry
  // expected in the transition material.
  m.gameLevel = 21;  // palette position 1
  m.ApplyLevelTheme();

  const Color main = m.mainPalette[1], secondary = m.secondaryPalette[1], accent = m.accentPalette[1];
  ExpectColor(m.mainColor, main, "main colour");
  ExpectColor(m.secondaryColor, secondary, "secondary colour");
  ExpectColor(m.accentColor, accent, "accent colour");
  for (engine::Camera* camera : {m.backgroundCamera.get(), m.gameCamera.get(), m.secondaryCamera.get(),
                                 m.videoCamera.get()}) {
    ExpectColor(camera->backgroundColor, main, camera->name());
  }
  // The checks below address the fog materials by index, and the one named Fog-Road is treated
  // differently, so a changed order stops the test here.
  ASSERT_EQ(m.fogMaterials[0]->name, "Fog-Road");
  ExpectColor(m.fogMaterials[0]->color, Color::white(), "Fog-Road keeps its own main colour");
  ExpectColor(m.fogMaterials[0]->GetColor("_FogColor"), main, "Fog-Road fog colour");
  ExpectColor(m.fogMaterials[1]->color, secondary, "other fog material");
  ExpectColor(m.fogMaterials[1]->GetColor("_FogColor"), main, "other fog colour");
  ExpectColor(m.redMaterial->color, Color::red(), "red material");
  ExpectColor(m.transitionMaterial->color, m.mainPalette[0], "transition: the level before, position 0");
  ExpectColor(m.accentTextMesh->color, accent, "accent text");
  ExpectColor(m.accentMaterial->color, accent, "accent material");
  ExpectColor(m.accentMaterial2->color, accent, "accent material 2");
  ExpectColor(m.levelProgressFill->color, secondary, "progress fill");
  ExpectColor(m.resumeCountdownImage->color, accent, "countdown");
  ExpectColor(m.selectedFrameColor, main, "store frame colour");
  ExpectColor(m.progressFillColor, secondary, "store fill colour");
  ExpectColor(m.newVehiclesBadge->GetComponent<engine::Image>()->color, accent, "hidden badge");
  ExpectColor(m.tintedFrame->GetComponent<engine::Image>()->color, secondary, "tinted frame");
  ExpectColor(m.gdprButton->GetComponent<engine::Image>()->color, accent, "hidden consent button");
  ExpectColor(scene.ChildImage(m.qualityToggle.get(), 0)->color, accent, "hidden quality toggle");
  ExpectColor(scene.ChildImage(m.sensitivitySlider.get(), 2)->color, accent, "hidden sensitivity slider");
  ExpectColor(scene.ChildImage(m.sfxToggle.get(), 0)->color, accent, "hidden effects toggle");
  ExpectColor(scene.ChildImage(m.musicToggle.get(), 0)->color, accent, "hidden music toggle");
  ExpectColor(m.tintedImage->color, Color(secondary.r, secondary.g, secondary.b, 0.25f), "tinted image, alpha kept");
  ExpectColor(m.tintedImage2->color, Color(secondary.r, secondary.g, secondary.b, 0.75f), "tinted image 2");
  // 5 background meshes, 4 road details.
  EXPECT_EQ(m.currentBackgroundMesh, m.backgroundMeshes[1]);
  EXPECT_EQ(m.currentRoadDetailMesh, m.roadDetailMeshes[1]);
  EXPECT_EQ(m.nextRoadDetailMesh, m.roadDetailMeshes[2]);

  // The level before 0 is -1, which the palette rule turns into the last position, 19.
  m.gameLevel = 0;
  m.ApplyLevelTheme();
  ExpectColor(m.transitionMaterial->color, m.mainPalette[19], "at level 0 the transition shows position 19");
  ExpectColor(m.mainColor, m.mainPalette[0], "level 0");
}

TEST(Theme, AnEndlessRunTakesItsColoursFromTheStageAndItsBackgroundFromTheLevel) {
  ThemeScene scene;
  CasualGameManager& m = *scene.manager;
  m.gameLevel = 7;
  m.isInfinite = true;
  // Stage 3 and level 7 point to different backgrounds, 3 and 7 - 5 = 2, so the mesh check tells
  // which of the two was used.
  m.infiniteStage = 3;
  m.ApplyLevelTheme();

  const Color main = m.InfiniteStageColor(3);
  ExpectColor(m.mainColor, main, "stage colour");
  ExpectColor(m.secondaryColor, m.HueShiftedColor(main, 0.65f, 1.0f, -1), "secondary");
  ExpectColor(m.accentColor, m.HueShiftedColor(main, 0.6f, 0.9f, +1), "accent");
  ExpectColor(m.gameCamera->backgroundColor, main, "game camera");
  ExpectColor(m.transitionMaterial->color, m.mainPalette[6], "the career palette in both modes");
  EXPECT_EQ(m.currentBackgroundMesh, m.backgroundMeshes[2]) << "the career level 7, wrapped over 5";
  EXPECT_EQ(m.currentRoadDetailMesh, m.roadDetailMeshes[3]) << "stage 3";
  EXPECT_EQ(m.nextRoadDetailMesh, m.roadDetailMeshes[0]) << "stage 4 wraps over 4";
}

TEST(Theme, AControlTheSceneLacksIsSkippedWithOneLogLine) {
  ManagerScene scene(Quiet());
  CasualGameManager& m = *scene.manager;
  m.sensitivitySlider = nullptr;
  scene.world.Destroy(m.tintedFrame->GetComponent<engine::Image>());
  // The capture starts before waking because the load already meets the missing slider. Two theme
  // passes and a settings refresh follow, and the count of 2 still stands for the two missing
  // things, one line each.
  engine::LogCapture log;
  scene.Wake();
  scene.Step();
  m.gameLevel = 2;
  m.ApplyLevelTheme();
  m.ApplyLevelTheme();
  m.RefreshSettingsUI();
  EXPECT_EQ(log.Count("sensitivitySlider"), 1u) << "noticed first by the load at creation";
  EXPECT_EQ(log.Count("an image on tintedFrame"), 1u);
  EXPECT_EQ(log.Count("the scene provides no"), 2u);
  ExpectColor(m.gameCamera->backgroundColor, m.mainPalette[2], "the rest of the theme still applies");
  ExpectColor(m.tintedImage->color, Color(m.secondaryColor.r, m.secondaryColor.g, m.secondaryColor.b, 1), "");
}

TEST(Theme, LevelCompletedFadeStopsOneStepShortOfItsTarget) {
  ManagerScene scene(Quiet());
  scene.Wake();
  const float step = 1.0f / 32.0f;  // exact in binary: 64 steps land on 2 s
  // A fade adds the length of the frame it starts in to its first step, so a frame of the same
  // length has to come first; otherwise the sums below would not land on exact fractions.
  scene.Step(step);
  CasualGameManager& m = *scene.manager;
  // The fade goes to the main colour of the level just completed.
  m.gameLevel = 20;
  m.mainPalette[0] = Color::white();
  m.transitionMaterial->color = Color::black();
  m.LevelCompleted();
  EXPECT_FLOAT_EQ(m.transitionMaterial->color.r, 0.0f) << "written at once";
  scene.Step(step, 32);
  EXPECT_FLOAT_EQ(m.transitionMaterial->color.r, 0.5f);
  // After 32 + 31 = 63 steps the time is 63/32 s and red is 63/64. The 64th step reaches 2 s and
  // ends the fade without writing, so the next five change nothing.
  scene.Step(step, 31);
  EXPECT_FLOAT_EQ(m.transitionMaterial->color.r, 63.0f / 64.0f);
  scene.Step(step, 5);
  EXPECT_FLOAT_EQ(m.transitionMaterial->color.r, 63.0f / 64.0f) << "the target itself is never written";

  // Slow frames advance by the clamped step; the start counts the frame before it.
  m.gameLevel = 40;
  m.transitionMaterial->color = Color::black();
  m.LevelCompleted();
  scene.Step(0.1f, 10);
  // The first of the ten steps still counts the earlier frame of 1/32 s; the other nine are cut
  // from 0.1 to 0.038 s. That makes 0.37325 s of 2 s, a red of about 0.1866.
  EXPECT_NEAR(m.transitionMaterial->color.r, (step + 9 * 0.038f) / 2.0f, 1e-5f);
}

TEST(Theme, EndlessFadeWritesPartOfTheThemeForThreeSecondsThenAdvancesTheStage) {
  ThemeScene scene;
  CasualGameManager& m = *scene.manager;
  m.isInfinite = true;
  m.levelRunning = true;
  m.infiniteStage = 2;
  m.ApplyLevelTheme();
  // These colours and the empty mesh below are markers: the fade has to leave the two colours
  // alone and to fill in the mesh.
  const Color gameCamera(0.1f, 0.2f, 0.3f), accent2(0.4f, 0.5f, 0.6f);
  m.gameCamera->backgroundColor = gameCamera;
  m.accentMaterial2->color = accent2;
  m.currentRoadDetailMesh = nullptr;

  const float step = 1.0f / 32.0f;  // 96 steps land on 3 s, which is still written
  scene.Step(step);
  m.ChangeBackColorsGradually(3.0f);
  const Color from = m.InfiniteStageColor(2), to = m.InfiniteStageColor(3);
  ExpectColor(m.backgroundCamera->backgroundColor, from, "written at once");
  EXPECT_EQ(m.currentRoadDetailMesh, m.roadDetailMeshes[2]);
  EXPECT_EQ(m.nextRoadDetailMesh, m.roadDetailMeshes[3]);

  // 48 steps are 1.5 of 3 s, so the main colour is the even mix of both stages. The accent is then
  // derived from that mixed colour, not mixed from the accents of the two stages.
  scene.Step(step, 48);
  const Color half = Color::Lerp(from, to, 0.5f);
  ExpectColor(m.mainColor, half, "half way");
  ExpectColor(m.backgroundCamera->backgroundColor, half, "background camera");
  ExpectColor(m.videoCamera->backgroundColor, half, "video camera");
  ExpectColor(m.fogMaterials[0]->GetColor("_FogColor"), half, "fog");
  ExpectColor(m.accentMaterial->color, m.HueShiftedColor(half, 0.6f, 0.9f, +1), "accent material");
  ExpectColor(m.tintedImage->color, Color(m.secondaryColor.r, m.secondaryColor.g, m.secondaryColor.b, 0.25f),
              "tinted image, alpha kept");
  ExpectColor(m.gameCamera->backgroundColor, gameCamera, "the game camera is left alone");
  ExpectColor(m.accentMaterial2->color, accent2, "accent material 2 is left alone");

  scene.Step(step, 48);
  ExpectColor(m.mainColor, to, "3 s is written");
  EXPECT_EQ(m.infiniteStage, 2);
  // Step 96 lands on 3 s and is still written, unlike the end of the level-completed fade. Only
  // step 97 finds the time used up and advances the stage.
  scene.Step(step);
  EXPECT_EQ(m.infiniteStage, 3) << "after the last step";
  ExpectColor(m.mainColor, to, "the colours stay");
  scene.Step(step, 10);
  EXPECT_EQ(m.infiniteStage, 3) << "one stage per fade";
}

TEST(Theme, EndlessFadeStopsWhenTheRunEnds) {
  struct Case {
    const char* rule;
    bool viaMenu;
  } cases[] = {{"the run ends (crash, back key)", false}, {"the menu opens while the run still counts as on", true}};
  for (const Case& c : cases) {
    ThemeScene scene;
    CasualGameManager& m = *scene.manager;
    m.isInfinite = true;
    m.levelRunning = true;
    m.infiniteStage = 4;
    scene.Step(1.0f / 32.0f);
    m.ChangeBackColorsGradually(3.0f);
    scene.Step(1.0f / 32.0f, 20);

    // The menu path leaves both run flags set, so EnableMainMenu has to stop the fade itself. On
    // the other path the flags are cleared before ApplyLevelTheme, which would otherwise take the
    // stage's colours again.
    if (c.viaMenu) {
      m.EnableMainMenu();
    } else {
      m.levelRunning = false;
      m.isInfinite = false;
      m.ApplyLevelTheme();
    }
    const Color menu = m.mainPalette[static_cast<std::size_t>(m.GetNextColorEnumerator(m.gameLevel))];
    ExpectColor(m.backgroundCamera->backgroundColor, menu, c.rule);
    // 120 steps are 3.75 s, longer than a whole fade, so one still running would have repainted
    // the camera and raised the stage to 5.
    scene.Step(1.0f / 32.0f, 120);
    ExpectColor(m.backgroundCamera->backgroundColor, menu, std::string(c.rule) + ": the menu keeps its colours");
    ExpectColor(m.mainColor, menu, c.rule);
    EXPECT_EQ(m.infiniteStage, 4) << c.rule << ": an interrupted fade does not advance the stage";
  }
}

}  // namespace
}  // namespace enginetest
