#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/storage/KeyValueStore.h"
#include "support/ManagerScene.h"

namespace enginetest {

// The manager scene past its first frame, ready for a run: what the run flow's tests
// share. Frames are 1/60 s, so every 0.01 s wait of the resume countdown is one frame.
class RunFlowScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Past the intro, so its call into the main menu cannot land in a test's run.
  RunFlowScene() {
    scene.world.prefs().SetInt("GdprAccepted", 1);
    scene.Wake();
    scene.Step(kFrame);
    const bool introDone = scene.StepUntil([this] { return !m.splashScreen->activeSelf(); }, kFrame);
    if (!introDone) ADD_FAILURE() << "the intro did not leave the splash screen";
    scene.ads->ClearCalls();
  }

  // Whole frames covering the given seconds.
  void Seconds(float seconds) { scene.Step(kFrame, static_cast<int>(std::lround(seconds / kFrame))); }
  void Frames(int frames) { scene.Step(kFrame, frames); }

  void RewardedVideo(bool ready, engine::ShowResult result = engine::ShowResult::Finished, int delayFrames = 2) {
    scene.ads->SetPlacement("rewardedVideo", ready, engine::ScriptedContent::Showable);
    scene.ads->SetResult("rewardedVideo", result, delayFrames);
  }
  void Interstitial(bool ready, int delayFrames = 2) {
    scene.ads->SetPlacement("video", ready, engine::ScriptedContent::Showable);
    scene.ads->SetResult("video", engine::ShowResult::Finished, delayFrames);
  }

  // A career level of 25 tiles (level 1) begun from the menu.
  void StartCareerOf25() {
    m.gameLevel = 1;
    m.StartNewLevel();
  }
  // What the vehicle does at each tile start.
  void PassTiles(int tiles) {
    for (int i = 0; i < tiles; ++i) {
      ++m.tilesPassed;
      m.LevelProgressUpdate();
    }
  }

  int Calls(const std::string& line) const {
    const auto& calls = scene.ads->calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), line));
  }
  float Volume() { return scene.world.GetSystem<engine::AudioListener>().volume(); }
  bool OfferOpen() const { return m.resumeOfferCanvas->enabled(); }

  ManagerScene scene{IntroWithoutWave()};
  engine::CasualGameManager& m = *scene.manager;

 private:
  static ManagerSceneOptions IntroWithoutWave() {
    ManagerSceneOptions options;
    options.wave2Seconds = 0.0f;
    return options;
  }
};

}  // namespace enginetest
