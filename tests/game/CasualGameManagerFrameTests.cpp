/*
 * Steps the game manager one frame at a time and checks what its per-frame work leaves behind: the
 * clamped step and clock, the labels, the swipe hint and the reaction to the back key. Each test
 * starts from a scene that has already run its first frame, then sets the manager's public fields
 * by hand in place of touches and menus. Labels are preset to "-", so an untouched label can be
 * told from one that was written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/RunSpeedSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::GameObject;
using engine::Ref;

// Adds nothing to its base; the manager needs no more than a RunSpeedSource in the scene, and the
// test sets runSpeed on it directly.
class FakeStraightRoad : public engine::RunSpeedSource {
  ENGINE_COMPONENT(FakeStraightRoad, engine::RunSpeedSource)
};

// A scene past its first frame.
struct RunningScene {
  explicit RunningScene(float firstFrame = 1.0f / 60.0f) {
    scene.Wake();
    scene.Step(firstFrame);
  }
  ManagerScene scene;
  // Declared after scene because it is bound through scene.manager; in the other order it would
  // read a member not yet constructed.
  CasualGameManager& m = *scene.manager;
};

// The step is the frame time capped at 0.038, and the clock lags the engine's by what the cap
// removed: 0.05 - 0.038 = 0.012. The lag lasts for that frame only and does not add up.
TEST(CasualGameManagerFrame, ClampsTheStepAndCutsTheClockByThisFrameOnly) {
  struct Case {
    const char* rule;
    float dt, timeScale, clamped, cut;
  } frames[] = {
      {"a normal frame passes as it is", 0.016f, 1.0f, 0.016f, 0.0f},
      {"a slow frame is capped at 0.038", 0.05f, 1.0f, 0.038f, 0.012f},
      {"the next normal frame is back on the engine's clock", 0.016f, 1.0f, 0.016f, 0.0f},
      {"exactly the cap is kept", 0.038f, 1.0f, 0.038f, 0.0f},
      {"time scale 0: no step and the clock stands", 0.05f, 0.0f, 0.0f, 0.0f},
  };
  RunningScene s;
  for (const Case& c : frames) {
    s.scene.world.time().SetTimeScale(c.timeScale);
    // One scene runs through all rows, so their order matters. The row with time scale 0 follows
    // one without a cut; straight after a capped frame the clock would still move by the 0.012 it
    // gets back.
    const float clockBefore = s.m.gameTime;
    s.scene.Step(c.dt);
    EXPECT_FLOAT_EQ(s.m.clampedDeltaTime, c.clamped) << c.rule;
    EXPECT_FLOAT_EQ(s.m.gameTime, s.scene.world.time().time() - c.cut) << c.rule;
    if (c.timeScale == 0.0f) {
      EXPECT_EQ(s.m.gameTime, clockBefore) << c.rule;
    }
  }
}

// The smoothed frame time starts at 0 and moves a tenth of the way to the current one per frame.
// The first frame of 0.02 s gives 0.002 s, so the label reads about 500; after 300 frames it has
// settled at 1 / 0.02 = 50.
TEST(CasualGameManagerFrame, FrameRateLabelShowsTheSmoothedRateAndKeepsItOverZeroFrameTimes) {
  RunningScene s;
  s.m.showFps = true;
  s.m.fpsLabel->text = "-";
  s.scene.world.time().SetTimeScale(0.0f);
  s.scene.Step(0.02f, 3);
  EXPECT_EQ(s.m.fpsLabel->text, "-") << "a smoothed frame time of 0 leaves the label alone";

  s.scene.world.time().SetTimeScale(1.0f);
  s.scene.Step(0.02f);
  // Skips the opening bracket; stoi then stops at the closing one.
  const int first = std::stoi(s.m.fpsLabel->text.substr(1));
  EXPECT_NEAR(first, 500, 1) << "one tenth of the frame time: ten times the rate";
  s.scene.Step(0.02f, 300);
  EXPECT_EQ(s.m.fpsLabel->text, "(50)");
}

TEST(CasualGameManagerFrame, SwipeHintSwingsUntilTheFirstTouchThenStops) {
  const float frame = 1.0f / 32.0f;  // the clock lands on each point exactly
  // The first frame uses the same length, or the clock would start off the grid of 1/32 s and miss
  // the points below.
  RunningScene s(frame);
  s.m.tutorialActive = true;
  s.m.tutorialPanel->SetActive(true);
  s.m.messageLabel->SetEnabled(true);
  // The value climbs from 2 to 8 in one second and falls back in the next. The icon turns 8
  // degrees per unit away from the middle value 5: at 8 that is -24, read back as 336, and at 2 it
  // is 24.
  struct Case {
    const char* rule;
    float clock, value, iconAngle;
  } points[] = {
      {"half way through the swing", 0.5f, 5.0f, 0.0f},
      {"the top of the swing", 1.0f, 8.0f, 336.0f},
      {"back at the bottom after 2 seconds", 2.0f, 2.0f, 24.0f},
  };
  for (const Case& c : points) {
    while (s.scene.world.time().time() < c.clock) s.scene.Step(frame);
    EXPECT_FLOAT_EQ(s.m.tutorialValue, c.value) << c.rule;
    EXPECT_FLOAT_EQ(s.m.tutorialSlider->value(), c.value) << c.rule;
    EXPECT_NEAR(s.m.tutorialIcon->transform()->eulerAngles().z, c.iconAngle, 1e-3f) << c.rule;
  }

  // Stands for the first touch; the manager then ends the hint by itself in the next frame.
  s.m.gameStarted = true;
  s.scene.Step(frame);
  EXPECT_FALSE(s.m.tutorialActive);
  EXPECT_FALSE(s.m.tutorialPanel->activeSelf());
  EXPECT_FALSE(s.m.messageLabel->enabled()) << "\"Tap to start\" disappears";
}

TEST(CasualGameManagerFrame, EndlessScoreIsShownOnceTheHintHasEnded) {
  RunningScene s;
  s.m.isInfinite = true;
  s.m.score = 123.9f;
  s.m.runScoreLabel->text = "-";
  s.m.tutorialActive = true;
  s.scene.Step();
  EXPECT_EQ(s.m.runScoreLabel->text, "-") << "the hint comes first";
  s.m.tutorialActive = false;
  s.scene.Step();
  // The fraction is cut off, not rounded: 123.9 is shown as 123.
  EXPECT_EQ(s.m.runScoreLabel->text, "123");
}

TEST(CasualGameManagerFrame, SpeedLabelShowsTheStraightRoadsRunSpeedOnceTheRunStarted) {
  struct Case {
    const char* rule;
    bool road, started;
    const char* shown;
    bool logs;
  } cases[] = {
      {"a started run shows the whole speed", true, true, "54", false},
      {"before the first touch nothing changes", true, false, "-", false},
      {"no straight road: nothing is shown", false, true, "", true},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    RunningScene s;
    if (c.road) {
      GameObject* road = s.scene.world.CreateObject("TileController");
      // The road is created after the scene's first frame, so the manager has to find it later
      // than that. Its speed of 54.7 is shown as 54.
      road->AddComponent<FakeStraightRoad>()->runSpeed = 54.7f;
    }
    s.m.speedLabel->text = "-";
    s.m.gameStarted = c.started;
    s.scene.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(s.m.speedLabel->text, c.shown) << c.rule;
    // Three frames were stepped, so a count of 1 also shows that the message is logged once and
    // not in every frame.
    EXPECT_EQ(log.Count("speed label"), c.logs ? 1u : 0u) << c.rule;
  }

  RunningScene absent;
  absent.m.speedLabel = nullptr;
  absent.m.gameStarted = true;
  absent.scene.Step();  // a scene without the label: nothing to show, nothing breaks
}

// Opens several panels at once and presses back once, so the order of the rules decides which of
// them reacts.
TEST(CasualGameManagerFrame, BackKeyTakesTheFirstRuleThatApplies) {
  using Field = Ref<GameObject> CasualGameManager::*;
  // Rows may stop early and take the defaults for the rest. A null closes or keeps means that the
  // row makes no claim about a particular panel.
  struct Case {
    const char* rule;
    std::vector<Field> open;  // with objects of lower rules, which must not act
    bool videoCanvas = false;
    float timeScale = 1.0f;
    Field closes = nullptr;
    bool abandonsRun = false;
    bool opensExit = false;
    Field keeps = nullptr;
  } cases[] = {
      {"consent details close first, the dialog stays",
       {&CasualGameManager::gdprPopup, &CasualGameManager::gdprInfoPanel, &CasualGameManager::systemMessagePanel,
        &CasualGameManager::gameplayRoot},
       false, 1.0f, &CasualGameManager::gdprInfoPanel, false, false, &CasualGameManager::gdprPopup},
      {"system message before the rating prompt",
       {&CasualGameManager::systemMessagePanel, &CasualGameManager::ratePopup, &CasualGameManager::gameplayRoot}},
      {"rating prompt before the info popup",
       {&CasualGameManager::ratePopup, &CasualGameManager::infoPopup, &CasualGameManager::gameplayRoot}},
      {"info popup before the settings",
       {&CasualGameManager::infoPopup, &CasualGameManager::settingsPanel, &CasualGameManager::gameplayRoot}},
      {"settings before the locked-vehicle popup",
       {&CasualGameManager::settingsPanel, &CasualGameManager::lockedVehiclePopup, &CasualGameManager::gameplayRoot}},
      {"locked-vehicle popup before the store",
       {&CasualGameManager::lockedVehiclePopup, &CasualGameManager::vehicleStorePanel,
        &CasualGameManager::gameplayRoot},
       false, 1.0f, &CasualGameManager::lockedVehiclePopup},
      {"the store goes back to the menu before a run is abandoned",
       {&CasualGameManager::vehicleStorePanel, &CasualGameManager::gameplayRoot}},
      {"the video screen goes back to the menu", {&CasualGameManager::gameplayRoot}, true},
      {"during a run or its end panels the run is abandoned",
       {&CasualGameManager::gameplayRoot, &CasualGameManager::gameOverPanel}, false, 1.0f, nullptr, true},
      {"in the menus the exit popup opens", {}, false, 1.0f, nullptr, false, true},
      {"the consent dialog itself is not closed", {&CasualGameManager::gdprPopup}, false, 1.0f, nullptr, false,
       true, &CasualGameManager::gdprPopup},
      {"ignored under the advertisement overlay", {&CasualGameManager::adOverlay, &CasualGameManager::gameplayRoot}},
      {"ignored while an advertisement holds the time scale at 0", {&CasualGameManager::gameplayRoot}, false, 0.0f},
  };
  for (const Case& c : cases) {
    RunningScene s;
    // The table holds pointers to members, not objects, because it is built before any manager
    // exists; here they are applied to this row's manager.
    for (Field f : c.open) (s.m.*f)->SetActive(true);
    if (c.videoCanvas) s.m.videoCanvas->SetEnabled(true);
    // Set in every row, the menu rows included, so that abandoning the run shows as this flag
    // turning false.
    s.m.levelRunning = true;
    RaiseCounter gameEnd(CasualGameManager::GameEnd);
    s.scene.world.time().SetTimeScale(c.timeScale);
    // The press has to come before the step, which is the one frame in which the manager can react
    // to it.
    s.scene.world.input().PressBack();
    s.scene.Step();

    if (c.closes) {
      EXPECT_FALSE((s.m.*c.closes)->activeSelf()) << c.rule;
    }
    if (c.keeps) {
      EXPECT_TRUE((s.m.*c.keeps)->activeSelf()) << c.rule;
    }
    // A rule above the run's own would have left the run going and the exit popup shut.
    EXPECT_EQ(!s.m.levelRunning, c.abandonsRun) << c.rule;
    if (c.abandonsRun) {
      // At least one raise is required, not exactly one.
      EXPECT_GE(gameEnd.count(), 1) << c.rule;
    }
    EXPECT_EQ(s.m.exitPopup->activeSelf(), c.opensExit) << c.rule;
  }
}

}  // namespace
}  // namespace enginetest
