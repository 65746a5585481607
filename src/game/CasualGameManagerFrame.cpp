/*
 * Does the manager's work for one frame: cuts the time step, refreshes the labels and the tutorial
 * animation, then answers the back key. The clock is set first because the tutorial swing reads
 * gameTime. A back press acts on one open layer at a time, mostly through the menu methods, and
 * brings up the exit popup when nothing else is open.
 */
#include "game/CasualGameManager.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// Below about 26 frames per second the game slows down instead of jumping.
constexpr float kMaxStep = 0.038f;

// Also false when a parent is switched off, and for an empty reference.
bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void CasualGameManager::Update() {
  const Time& time = world().time();
  const float dt = time.deltaTime();
  // A frame of 0.1 s counts as 0.038 s, so gameTime reads 0.062 s behind time.time() for that
  // frame.
  clampedDeltaTime = dt > kMaxStep ? kMaxStep : dt;
  // Only this frame's cut: after a slow frame the clock is back on the engine's.
  gameTime = time.time() + (clampedDeltaTime - dt);

  // Takes the uncut time; with the cut one the label would not settle below 26.
  if (showFps) ShowFrameRate(dt);
  ShowTutorialOrScore();
  ShowRunSpeed();
  HandleBackKey();
}

void CasualGameManager::ShowFrameRate(float frameTime) {
  // Moves a tenth of the way to the new time: from 0.020, a frame of 0.030 s gives 0.021, shown as
  // (47).
  smoothedFrameTime = smoothedFrameTime + (frameTime - smoothedFrameTime) * 0.1f;
  const float rate = std::floor(1.0f / smoothedFrameTime);
  // After a long run of zero frame times (or a rate too large to show) keep the last one.
  if (!std::isfinite(rate) || rate > 1e9f) return;
  if (fpsLabel) fpsLabel->text = "(" + std::to_string(static_cast<int>(rate)) + ")";
}

void CasualGameManager::ShowTutorialOrScore() {
  if (tutorialActive) {
    if (gameStarted) {
      StopTutorial();
      return;
    }
    // The swing takes two seconds there and back; values 2 to 8 turn the icon from 24 to -24
    // degrees.
    tutorialValue = Mathf::SmoothStep(2.0f, 8.0f, Mathf::PingPong(gameTime, 1.0f));
    if (tutorialSlider) tutorialSlider->SetValue(tutorialValue);
    if (tutorialIcon) tutorialIcon->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, (tutorialValue - 5.0f) * -8.0f));
  } else if (isInfinite) {
    UpdateScoreText();
  }
}

void CasualGameManager::ShowRunSpeed() {
  if (!gameStarted || !speedLabel) return;
  if (!runSpeedSource_) runSpeedSource_ = world().FindObjectOfType<RunSpeedSource>();
  if (!runSpeedSource_) {
    // The label text doubles as the flag: once it is cleared, the warning is not repeated every
    // frame, although the search is.
    if (!speedLabel->text.empty()) {
      Debug::LogWarning("CasualGameManager: no straight road in the scene; the speed label shows nothing");
      speedLabel->text.clear();
    }
    return;
  }
  speedLabel->text = std::to_string(static_cast<int>(std::floor(runSpeedSource_->runSpeed)));
}

void CasualGameManager::StopTutorial() {
  if (messageLabel) messageLabel->SetEnabled(false);
  tutorialActive = false;
  SetActive(tutorialPanel, false);
}

void CasualGameManager::UpdateScoreText() {
  if (runScoreLabel) runScoreLabel->text = std::to_string(Mathf::FloorToInt(score));
}

// Only the first match acts, so the order of the tests decides what a press closes when several
// layers are open.
void CasualGameManager::HandleBackKey() {
  if (!world().input().backKeyDown() || Active(adOverlay)) return;
  // An advertisement on screen: a rewarded video may be about to resume this very run.
  if (world().time().timeScale() == 0.0f) return;

  if (Active(gdprInfoPanel)) {
    SetActive(gdprInfoPanel, false);
  } else if (Active(systemMessagePanel)) {
    HideSystemMessaging();
  } else if (Active(ratePopup)) {
    CloseRatePopUp();
  } else if (Active(infoPopup)) {
    CloseInfoPopup();
  } else if (Active(settingsPanel)) {
    MenuCanvas();
  } else if (Active(lockedVehiclePopup)) {
    SetActive(lockedVehiclePopup, false);
  } else if (Active(vehicleStorePanel) || (videoCanvas && videoCanvas->enabled())) {
    EnableMainMenu();
  } else if (Active(gameplayRoot)) {
    // EnableMainMenu does not clear this flag, so it is done here, before GameEnd's subscribers
    // run.
    levelRunning = false;
    GameEnd.Raise();
    EnableMainMenu();
  } else if (Active(exitPopup)) {
    CloseExitPopUp();
  } else {
    SetActive(exitPopup, true);
  }
}

}  // namespace engine
