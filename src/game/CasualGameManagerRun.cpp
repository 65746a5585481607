#include "game/CasualGameManager.h"

#include <climits>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// The maker's other game; its promotional video is not shown to a player who has it.
constexpr const char* kPromotedPackage = "com.Tellmark.Dustmoor";
// Career progress the run must be above, and endless tiles it must be above, for an offer.
constexpr float kOfferProgress = 0.4f;
constexpr int kOfferTiles = 10;

}  // namespace

float CasualGameManager::CareerProgress() const {
  if (levelLength <= 0) {
    Debug::LogWarning("CasualGameManager: levelLength " + std::to_string(levelLength) + "; progress taken as 0");
    return 0.0f;
  }
  return Mathf::Clamp01(static_cast<float>(tilesPassed) / static_cast<float>(levelLength));
}

void CasualGameManager::LevelProgressUpdate() {
  const float progress = isInfinite ? 0.0f : CareerProgress();
  if (levelProgressSlider) {
    levelProgressSlider->SetValue(progress);
  } else {
    Debug::LogWarning("CasualGameManager: no levelProgressSlider set; the progress is not shown");
  }
  if (currentLevelLabel) currentLevelLabel->text = std::to_string(gameLevel);
  if (nextLevelLabel) nextLevelLabel->text = std::to_string(static_cast<long long>(gameLevel) + 1);
}

void CasualGameManager::UpdatePoints() {
  points += 1;
  if (pointsLabel) pointsLabel->text = std::to_string(points);
}

void CasualGameManager::GemCollect() {
  gems += 1;
  if (gemsLabel) gemsLabel->text = std::to_string(gems);
}

void CasualGameManager::ObstaclePass() {}

void CasualGameManager::ShakeGround(float angle) {
  groundShakePending = true;
  groundShakeAngle = angle;
}

bool CasualGameManager::LetShieldTakeTheHit() {
  shields -= 1.0f;
  if (shields < 0.0f) return false;
  UpdateShield();
  if (shieldAnimator) shieldAnimator->Play("Shield _Updated", 0, 0.0f);
  return true;
}

void CasualGameManager::UpdateShield() {
  if (!shieldBar) {
    Debug::LogWarning("CasualGameManager: no shieldBar set; the shields are not shown");
    return;
  }
  if (maxShields <= 0.0f) {
    Debug::LogWarning("CasualGameManager: maxShields is not above 0; the shield bar shows empty");
    shieldBar->SetFillAmount(0.0f);
    return;
  }
  shieldBar->SetFillAmount(shields / maxShields);
}

void CasualGameManager::LevelCompleted() {
  SwitchObject(levelCompletePanel, true, "levelCompletePanel");
  // The number of the level just finished, before the count rises.
  if (levelCompleteLabel) levelCompleteLabel->text = "Level " + std::to_string(gameLevel) + " Completed!";

  const int entry = GetNextColorEnumerator(gameLevel);
  if (!transitionMaterial) {
    Debug::LogWarning("CasualGameManager: no transitionMaterial set; the level colour does not fade");
  } else if (entry < 0 || entry >= static_cast<int>(mainPalette.size())) {
    Debug::LogWarning("CasualGameManager: palette entry " + std::to_string(entry) + " is outside the " +
                      std::to_string(mainPalette.size()) + " main colours; the level colour does not fade");
  } else {
    StartRoutine(FadeLevelColorRoutine(transitionMaterial->color, mainPalette[static_cast<std::size_t>(entry)], 2.0f),
                 "FadeLevelColorRoutine");
  }

  // The last level there is stays the level to play.
  if (gameLevel < INT_MAX) gameLevel += 1;
  SaveProgress();
  // levelRunning stays set: the vehicle stops itself at the finish line.
}

void CasualGameManager::NextLevelClicked() {
  SwitchObject(levelCompletePanel, false, "levelCompletePanel");
  ContinueToNextLevel();
}

void CasualGameManager::ContinueToNextLevel() {
  // Raised while levelRunning is still set; StartNextLevel raises it once more.
  GameEnd.Raise();
  StartNextLevel();
}

void CasualGameManager::Crashed() {
  if (isInfinite) tilesPassed = 0;

  // Asked first and in every case, even when advertising is off.
  bool videoReady = false;
  if (adManager) {
    videoReady = adManager->HasInsentivised();
  } else {
    Debug::LogWarning("CasualGameManager: no advertising link; no rewarded video counts as ready");
  }

  bool farEnough = false;
  if (isInfinite) {
    farEnough = tileCount > kOfferTiles;
  } else {
    // What the bar shows, in single precision: 10 of 25 tiles is exactly 0.4f, not above it.
    const float shown = levelProgressSlider ? levelProgressSlider->value() : CareerProgress();
    farEnough = shown > kOfferProgress;
  }

  if ((videoReady || !adsEnabled) && farEnough && !resumedWithVideo) {
    EnableVideoResumePopup();
  } else {
    StartRoutine(EndAfterCrashRoutine(), "EndAfterCrashRoutine");
  }
}

void CasualGameManager::InfiniteLevelCrashInfo() {
  SwitchObject(newHighScoreBadge, false, "newHighScoreBadge");
  const int runScore = Mathf::FloorToInt(score);
  if (messageLabel) {
    // The best shown is the one before this run.
    messageLabel->text = "Score: " + std::to_string(runScore) + "\n HighScore: " + std::to_string(infiniteHighScore);
    messageLabel->SetEnabled(true);
  } else {
    Debug::LogWarning("CasualGameManager: no messageLabel set; the endless score is not shown");
  }
  if (runScore > infiniteHighScore) {
    infiniteHighScore = runScore;
    SwitchObject(newHighScoreBadge, true, "newHighScoreBadge");
  }
  SaveProgress();
}

void CasualGameManager::EndLevel(bool toMenu) {
  levelRunning = false;
  const bool installed = IsPackageInstalled(kPromotedPackage);
  // The interstitial's readiness is asked only when neither of the first two already decides.
  bool skipVideo = resumedWithVideo || installed;
  if (!skipVideo && adManager) {
    skipVideo = adManager->HasInterstitial() && runsSinceInterstitial >= interstitialInterval;
  }

  if (skipVideo) {
    if (toMenu) {
      EnableMainMenu();
    } else {
      StartRoutine(ReturnToMenuRoutine(), "ReturnToMenuRoutine");
    }
    return;
  }
  GameEnd.Raise();
  SwitchObject(gameplayRoot, false, "gameplayRoot");
  VideoCanvas();
}

Routine CasualGameManager::EndAfterCrashRoutine() {
  const int crashedRun = runNumber_;
  co_await WaitForSeconds(1.5f);
  // Cleared even when the run was left meanwhile: otherwise the next run would get no
  // resume offer and would skip the promotional video.
  resumedWithVideo = false;
  // The player may have left this run with the back key, and maybe begun another, meanwhile.
  if (crashedRun != runNumber_ || !levelRunning) {
    Debug::Log("CasualGameManager: the crashed run was left before its end; only its ending is skipped");
    co_return;
  }
  EndLevel(false);
}

Routine CasualGameManager::ReturnToMenuRoutine() {
  if (isInfinite && messageLabel && messageLabel->enabled()) {
    messageLabel->SetEnabled(false);
    SwitchObject(newHighScoreBadge, false, "newHighScoreBadge");
  }
  SwitchObject(gameOverPanel, true, "gameOverPanel");
  co_await WaitForSeconds(4.0f);
  // A run begun from the game-over panel (retry) keeps its screen.
  const bool menuShown = menuPanel && menuPanel->activeInHierarchy();
  if (!levelRunning && !menuShown) EnableMainMenu();
}

}  // namespace engine
