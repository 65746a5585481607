#include "game/CasualGameManager.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// Endless seeds are drawn from 0 up to but not including this.
constexpr int kEndlessSeedRange = 50000;
// Career level 5 (levels count from 0) must be completed first.
constexpr int kEndlessUnlockLevel = 6;

// 32-bit two's complement, as the phone computes the seeds: every career level keeps its
// road, and a level number of any size gives a seed without overflow.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int WrappingMultiply(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
}  // namespace

void CasualGameManager::SwitchObject(const Ref<GameObject>& object, bool active, const char* what) {
  if (object) {
    object->SetActive(active);
  } else {
    Debug::LogWarning(std::string("CasualGameManager: no ") + what + " set; it is not switched " +
                      (active ? "on" : "off"));
  }
}

void CasualGameManager::StartNewLevel() {
  score = 0.0f;
  if (runScoreLabel) runScoreLabel->SetEnabled(false);
  isInfinite = false;
  infiniteStage = 0;
  shields = maxShields;
  if (timesPlayed < INT_MAX) timesPlayed += 1;
  const bool ratingDue = timesPlayed == 10 || timesPlayed == 50 || (timesPlayed > 50 && timesPlayed % 100 == 0);
  if (ratingDue && !hasRated) rateRequestPending = true;
  ShowTapToStart();
  StartNextLevel();
}

void CasualGameManager::StartInfiniteLevel() {
  if (gameLevel < kEndlessUnlockLevel) {
    // A second press restarts the message, so it shows for the full time again.
    StopRoutine("InfiniteLockedMessageRoutine");
    StartRoutine(InfiniteLockedMessageRoutine(), "InfiniteLockedMessageRoutine");
    return;
  }
  score = 0.0f;
  if (runScoreLabel) runScoreLabel->SetEnabled(true);
  isInfinite = true;
  infiniteStage = 0;
  shields = maxShields;
  if (timesPlayed < INT_MAX) timesPlayed += 1;
  // Unlike a career level, later counts never ask.
  if ((timesPlayed == 10 || timesPlayed == 50) && !hasRated) rateRequestPending = true;
  ShowTapToStart();
  StartNextLevel();
}

void CasualGameManager::RetryLevelOrInfinite() {
  if (isInfinite) {
    StartInfiniteLevel();
  } else {
    StartNewLevel();
  }
}

void CasualGameManager::StartNextLevel() {
  levelRunning = false;
  GameEnd.Raise();
  resumedRun = false;

  if (isInfinite) {
    levelSeed = world().random().Range(0, kEndlessSeedRange);
    backgroundSeed = world().random().Range(0, kEndlessSeedRange);
  } else {
    // The seeds follow the level, so a career level has the same road every time.
    levelSeed = WrappingAdd(gameLevel, 3);
    backgroundSeed = WrappingMultiply(gameLevel, 16);
    if (shields < maxShields) {
      shields += 1.0f;
      if (shieldAnimator) shieldAnimator->Play("Shield _Updated", 0, 0.0f);
      UpdateShield();
    }
  }
  obstacleRandom = SeededRandom(levelSeed);
  backgroundRandom = SeededRandom(backgroundSeed);
  obstacleVariationRandom = SeededRandom(levelSeed);
  roadVariationRandom = SeededRandom(levelSeed);

  UpdateLevelLength();
  obstaclesDrawn = 0;
  tileCount = 0;
  tilesPassed = 0;
  lastObstacle = -1;
  recycleTileId = 0;

  if (backgroundMaterial) {
    backgroundMaterial->color = SelectNextBackGroundColor(gameLevel);
  } else {
    Debug::LogWarning("CasualGameManager: no backgroundMaterial set; the level colour is not applied to it");
  }
  BeginRun();
}

void CasualGameManager::UpdateLevelLength() {
  const int level = gameLevel;
  if (level == 0 || level == 5 || level == 10 || level == 15) {
    levelLength = 15;
  } else if (level <= 9) {
    levelLength = 25;
  } else if (level <= 19) {
    levelLength = 30;
  } else if (level <= 29) {
    levelLength = 35;
  } else {
    const int grown = static_cast<int>(std::floor(static_cast<float>(level - 35) / 3.0f)) + 35;
    levelLength = Mathf::Clamp(grown, 35, 65);
  }
}

void CasualGameManager::BeginRun() {
  // Before anything else: a crash pause or a late advertisement result of the run that
  // ends here must find that its run is over.
  ++runNumber_;
  runsSinceInterstitial += 1;
  ApplyLevelTheme();
  // The game asks its runtime for a full collection here; nothing is collected in this build.
  UpdateScoreText();
  UpdateShield();
  SwitchObject(levelCompletePanel, false, "levelCompletePanel");
  LevelProgressUpdate();
  tapToStartEnabled = false;

  GameCanvas();
  // GameCanvas leaves the root off; switching it off here as well makes sure the vehicle
  // and the turning road under it see a fresh enable and reset themselves.
  SwitchObject(gameplayRoot, false, "gameplayRoot");
  SwitchObject(gameplayRoot, true, "gameplayRoot");
  SwitchObject(menuRoot, false, "menuRoot");
  SwitchObject(levelProgressPanel, !isInfinite, "levelProgressPanel");

  // Set first: GameStart's subscribers read it.
  levelRunning = true;
  GameStart.Raise();
  StartRoutine(EnableTapToStartRoutine(), "EnableTapToStartRoutine");
}

void CasualGameManager::ShowTapToStart() {
  StartRoutine(ShowMessageRoutine("Tap to start", 10.0f), "ShowMessageRoutine");
  tutorialActive = true;
  SwitchObject(tutorialPanel, true, "tutorialPanel");
}

void CasualGameManager::StartEndless() {
  missionIndex = -1;
  regularObstacleCount = 0;
}

void CasualGameManager::LevelUp() { backgroundLevel += 1; }

void CasualGameManager::LevelDown() { backgroundLevel -= 1; }

void CasualGameManager::CheckLevelChangeToggle(bool value) { levelChangeEnabled = value; }

void CasualGameManager::Kill() { world().Destroy(this); }

Routine CasualGameManager::EnableTapToStartRoutine() {
  // Keeps the touch that started the run from also launching the vehicle.
  co_await WaitForSeconds(0.2f);
  tapToStartEnabled = true;
}

Routine CasualGameManager::InfiniteLockedMessageRoutine() {
  if (!modeSelectLabel) Debug::LogWarning("CasualGameManager: no modeSelectLabel set; the endless lock is not shown");
  if (modeSelectLabel) modeSelectLabel->text = "Complete level 5\nto unlock";
  co_await WaitForSeconds(1.8f);
  if (modeSelectLabel) modeSelectLabel->text = "Select mode:\nCareer / Infinite";
}

}  // namespace engine
