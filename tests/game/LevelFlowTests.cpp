/*
 * Follows runs from their begin through crash, resume and finish line to the next level, in career
 * and endless mode. RunFlowScene supplies a manager and advances time or tiles; tests write fields
 * such as gameLevel, timesPlayed or shields directly to stand in for earlier play. Career seeds
 * come from the level number and endless seeds from the engine's random generator, and a run start
 * rebuilds the four generators from them. The order inside a run begin is checked through two
 * probes that write to one shared log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "RunFlowScene.h"
#include "game/SeededRandom.h"
#include "platform/core/Random.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;

// Writes what the run begin does, in order, as the vehicle under the gameplay root and
// the road's subscribers see it.
std::vector<std::string>* runLog = nullptr;

// Added to the gameplay root, it turns the root's switching on and off into log lines. The null
// check matters because the component belongs to the scene and can be switched off while the scene
// is torn down, when the log is already gone.
class RootProbe : public engine::Behaviour {
  ENGINE_COMPONENT(RootProbe, engine::Behaviour)

 public:
  void OnEnable() override {
    if (runLog) runLog->push_back("root on");
  }
  void OnDisable() override {
    if (runLog) runLog->push_back("root off");
  }
};

// Records both run events together with the manager's state at the moment they fire, so a step
// that moves before or after the event changes the text. It does not test runLog for null: the log
// has to be set whenever one of the events fires during the probe's life.
class NotificationProbe {
 public:
  NotificationProbe() {
    CasualGameManager::GameEnd.Subscribe<&NotificationProbe::OnGameEnd>(this);
    CasualGameManager::GameStart.Subscribe<&NotificationProbe::OnGameStart>(this);
  }
  ~NotificationProbe() {
    CasualGameManager::GameEnd.Unsubscribe<&NotificationProbe::OnGameEnd>(this);
    CasualGameManager::GameStart.Unsubscribe<&NotificationProbe::OnGameStart>(this);
  }
  // A copy would not be subscribed itself, yet its destructor would unsubscribe.
  NotificationProbe(const NotificationProbe&) = delete;
  NotificationProbe& operator=(const NotificationProbe&) = delete;

 private:
  static std::string Flag(bool value) { return value ? "1" : "0"; }
  void OnGameEnd() {
    const CasualGameManager& m = *CasualGameManager::Instance();
    runLog->push_back("GameEnd running=" + Flag(m.levelRunning));
  }
  void OnGameStart() {
    const CasualGameManager& m = *CasualGameManager::Instance();
    runLog->push_back("GameStart running=" + Flag(m.levelRunning) + " root=" + Flag(m.gameplayRoot->activeSelf()) +
                      " menuRoot=" + Flag(m.menuRoot->activeSelf()) + " progress=" +
                      Flag(m.levelProgressPanel->activeSelf()) + " tap=" + Flag(m.tapToStartEnabled) +
                      " resumed=" + Flag(m.resumedRun));
  }
};

TEST(LevelFlow, CareerLevelSeedsLengthAndFreshGenerators) {
  struct Case {
    int level;
    // The seeds are level + 3 and level * 16, so level 12 gives 15 and 192. The length does not
    // simply grow with the level: level 5 has 15 tiles, while level 1 has 25 in a later test. Rows
    // 37 and 38, and 124 and 125, sit on both sides of a change.
    int levelSeed, backgroundSeed, length;
  } cases[] = {
      {0, 3, 0, 15},       {5, 8, 80, 15},       {12, 15, 192, 30},    {20, 23, 320, 35},
      {30, 33, 480, 35},   {37, 40, 592, 35},    {38, 41, 608, 36},    {40, 43, 640, 36},
      {124, 127, 1984, 64}, {125, 128, 2000, 65}, {200, 203, 3200, 65},
  };
  // One scene serves all rows, so from the second row on StartNewLevel begins while the level
  // before still counts as running.
  RunFlowScene s;
  CasualGameManager& m = s.m;
  for (const Case& c : cases) {
    const std::string rule = "level " + std::to_string(c.level);
    // What the last run left behind.
    m.tileCount = 17;
    m.obstaclesDrawn = 9;
    m.tilesPassed = 12;
    m.lastObstacle = 2;
    m.recycleTileId = 44;
    m.resumedRun = true;
    // Moves this generator off its start, so the comparison below fails if the run begin keeps the
    // old one.
    m.GetObstacleVariation(0, 1000);
    m.gameLevel = c.level;
    m.StartNewLevel();

    EXPECT_EQ(m.levelSeed, c.levelSeed) << rule;
    EXPECT_EQ(m.backgroundSeed, c.backgroundSeed) << rule;
    EXPECT_EQ(m.levelLength, c.length) << rule;
    EXPECT_EQ(m.tileCount, 0) << rule;
    EXPECT_EQ(m.obstaclesDrawn, 0) << rule;
    EXPECT_EQ(m.tilesPassed, 0) << rule;
    EXPECT_EQ(m.lastObstacle, -1) << rule;
    EXPECT_EQ(m.recycleTileId, 0) << rule;
    EXPECT_FALSE(m.resumedRun) << rule;
    EXPECT_TRUE(m.levelRunning) << rule;

    // Every generator starts its sequence anew from its seed.
    SeededRandom obstacle(c.levelSeed), background(c.backgroundSeed), variation(c.levelSeed), road(c.levelSeed);
    EXPECT_EQ(m.obstacleRandom.NextRaw(), obstacle.NextRaw()) << rule;
    EXPECT_EQ(m.backgroundRandom.NextRaw(), background.NextRaw()) << rule;
    EXPECT_EQ(m.obstacleVariationRandom.NextRaw(), variation.NextRaw()) << rule;
    EXPECT_EQ(m.roadVariationRandom.NextRaw(), road.NextRaw()) << rule;
  }
}

TEST(LevelFlow, SeedsOfOrdinaryLevelsStayAsTheyWere) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  std::vector<int> levels;
  for (int level = 0; level < 200; ++level) levels.push_back(level);
  // The last level whose seeds need no wrap.
  for (int level : {1000, 65535, 1000000, 134217727}) levels.push_back(level);
  for (int level : levels) {
    m.gameLevel = level;
    m.StartNewLevel();
    ASSERT_EQ(m.levelSeed, level + 3) << "level " << level;
    // At the top level of the list 134217727 * 16 is 2147483632, which is 15 below the largest
    // int.
    ASSERT_EQ(m.backgroundSeed, level * 16) << "level " << level;
  }
}

TEST(LevelFlow, LevelsAndCountersAtTheTopOfTheRangeWrapTheSeedsAndStopTheCounts) {
  struct Case {
    int level;
    // The products wrap modulo 2^32: 134217728 * 16 is exactly 2^31 and becomes INT_MIN, while
    // INT_MAX * 16 becomes -16. Adding 3 to INT_MAX - 2 crosses the top in the same way and gives
    // INT_MIN.
    int levelSeed, backgroundSeed;
  } cases[] = {
      // Seeds wrap in 32 bits as on the phone; counts stop at their top.
      {134217728, 134217731, INT_MIN},
      {INT_MAX - 3, INT_MAX, -64},
      {INT_MAX - 2, INT_MIN, -48},
      {INT_MAX, INT_MIN + 2, -16},
  };
  for (const Case& c : cases) {
    const std::string rule = "level " + std::to_string(c.level);
    RunFlowScene s;
    CasualGameManager& m = s.m;
    // With ads off, ResumeWithVideo further down resumes the run at once.
    m.adsEnabled = false;
    engine::KeyValueStore& store = s.scene.world.prefs();
    store.SetInt("GameLevel", c.level);
    for (const char* key : {"TimesPlayed", "TimesResumed", "TimesSaved", "Score", "InfiniteHighScore"}) {
      store.SetInt(key, INT_MAX);
    }
    m.LoadProgress();
    // The score comes back as a float of 2^31 and must be saved as the top int again.
    m.SaveProgress();
    EXPECT_EQ(store.GetInt("Score"), INT_MAX) << rule;
    // A save normally adds one to this count; at the top it has to stay there.
    EXPECT_EQ(store.GetInt("TimesSaved"), INT_MAX) << rule;

    m.StartNewLevel();
    EXPECT_EQ(m.levelSeed, c.levelSeed) << rule;
    EXPECT_EQ(m.backgroundSeed, c.backgroundSeed) << rule;
    SeededRandom obstacle(c.levelSeed), background(c.backgroundSeed);
    EXPECT_EQ(m.obstacleRandom.NextRaw(), obstacle.NextRaw()) << rule;
    EXPECT_EQ(m.backgroundRandom.NextRaw(), background.NextRaw()) << rule;
    EXPECT_EQ(m.timesPlayed, INT_MAX) << rule;
    // The label shows the level plus one, computed here in 64 bits: for INT_MAX it reads
    // 2147483648, which an int cannot hold.
    EXPECT_EQ(m.nextLevelLabel->text, std::to_string(static_cast<long long>(c.level) + 1)) << rule;

    // A crash far enough in, a resume without a video, then the finish line.
    s.PassTiles(m.levelLength - 1);
    m.Crashed();
    m.ResumeWithVideo();
    EXPECT_EQ(m.timesResumed, INT_MAX) << rule;
    m.LevelCompleted();
    // Completing a level adds one, except at INT_MAX, where the level stays and the same one is
    // played again.
    EXPECT_EQ(m.gameLevel, c.level == INT_MAX ? INT_MAX : c.level + 1) << rule;
    EXPECT_EQ(store.GetInt("GameLevel"), m.gameLevel) << rule;
    // The next level from the panel, and a second of it.
    m.NextLevelClicked();
    EXPECT_TRUE(m.levelRunning) << rule;
    s.Seconds(1.0f);
  }
}

TEST(LevelFlow, EndlessRunDrawsItsSeedsFromTheEngineAndWaitsForLevelFive) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  // The career stands at level 5, which means that level 5 is not completed yet. Completing it
  // would make this 6, the value that unlocks the mode below.
  m.gameLevel = 5;
  m.timesPlayed = 3;
  m.StartInfiniteLevel();
  EXPECT_EQ(m.modeSelectLabel->text, "Complete level 5\nto unlock");
  EXPECT_FALSE(m.isInfinite);
  EXPECT_FALSE(m.levelRunning);
  EXPECT_EQ(m.timesPlayed, 3) << "a locked press counts no play";

  // A second press a second later shows the lock for 1.8 s from then.
  s.Seconds(1.0f);
  m.StartInfiniteLevel();
  // This is 2.5 s after the first press but 1.5 s after the second. If the first press still timed
  // the label, it would have changed back at 1.8 s.
  s.Seconds(1.5f);
  EXPECT_EQ(m.modeSelectLabel->text, "Complete level 5\nto unlock");
  // Now 1.9 s after the second press, just past the 1.8 s.
  s.Seconds(0.4f);
  EXPECT_EQ(m.modeSelectLabel->text, "Select mode:\nCareer / Infinite");

  m.gameLevel = 6;
  m.shields = 1.0f;
  m.score = 40.0f;
  // Switched off beforehand, so the check below shows that the endless start turns it on.
  m.runScoreLabel->SetEnabled(false);
  s.scene.world.random().Seed(2024);
  // A twin of the engine's generator with the same seed. The two draws must come in this order,
  // level seed first, or the expected values are swapped.
  engine::Random expected(2024);
  const int levelSeed = expected.Range(0, 50000);
  const int backgroundSeed = expected.Range(0, 50000);
  m.StartInfiniteLevel();
  EXPECT_TRUE(m.isInfinite);
  EXPECT_TRUE(m.levelRunning);
  EXPECT_EQ(m.levelSeed, levelSeed);
  EXPECT_EQ(m.backgroundSeed, backgroundSeed);
  EXPECT_EQ(m.shields, m.maxShields);
  EXPECT_EQ(m.score, 0.0f);
  EXPECT_TRUE(m.runScoreLabel->enabled());
  EXPECT_FALSE(m.levelProgressPanel->activeSelf()) << "no progress bar in an endless run";
  EXPECT_EQ(m.timesPlayed, 4);

  // Retry from the game-over panel keeps the mode; after the menu cleared it, a career level.
  m.RetryLevelOrInfinite();
  EXPECT_TRUE(m.isInfinite);
  EXPECT_NE(m.levelSeed, levelSeed) << "no two endless runs share a road";
  m.isInfinite = false;
  m.RetryLevelOrInfinite();
  EXPECT_FALSE(m.isInfinite);
  // Level 6 plus 3, the career rule again once the endless flag is cleared.
  EXPECT_EQ(m.levelSeed, 9);
}

TEST(LevelFlow, PlayCountAsksForARating) {
  struct Case {
    const char* rule;
    bool endless;
    // The play is counted before the rule is applied, so 9 here tests the 10th play. Career asks
    // at 10, 50 and multiples of 100; endless asks at 10 and 50 and not at 100 or 200.
    int playedBefore;
    bool hasRated;
    bool asks;
  } cases[] = {
      {"career: the 10th play", false, 9, false, true},
      {"career: the 50th play", false, 49, false, true},
      {"career: the 100th play", false, 99, false, true},
      {"career: the 200th play", false, 199, false, true},
      {"career: 150 is not a multiple of 100", false, 149, false, false},
      {"career: the 11th play", false, 10, false, false},
      {"career: a player who rated is not asked", false, 9, true, false},
      {"endless: the 10th play", true, 9, false, true},
      {"endless: the 50th play", true, 49, false, true},
      {"endless: no rule after 50", true, 99, false, false},
      {"endless: not the 200th either", true, 199, false, false},
  };
  for (const Case& c : cases) {
    RunFlowScene s;
    CasualGameManager& m = s.m;
    // Level 6 is high enough for the endless mode to be unlocked, so the same setup serves both
    // kinds of row.
    m.gameLevel = 6;
    m.timesPlayed = c.playedBefore;
    m.hasRated = c.hasRated;
    if (c.endless) {
      m.StartInfiniteLevel();
    } else {
      m.StartNewLevel();
    }
    EXPECT_EQ(m.timesPlayed, c.playedBefore + 1) << c.rule;
    EXPECT_EQ(m.rateRequestPending, c.asks) << c.rule;
  }
}

TEST(LevelFlow, ShieldsRefillAtAStartAndGainOneChargeBetweenCareerLevels) {
  struct Case {
    const char* rule;
    bool fromMenu;  // StartNewLevel; otherwise straight on from a completed level
    float shieldsBefore;
    float shieldsAfter;
    bool animates;
  } cases[] = {
      {"full shields stay full and do not animate", false, 3.0f, 3.0f, false},
      {"one of three gains one charge", false, 1.0f, 2.0f, true},
      {"none of three gains one charge only", false, 0.0f, 1.0f, true},
      {"a level from the menu refills first, so nothing is gained", true, 1.0f, 3.0f, false},
  };
  for (const Case& c : cases) {
    RunFlowScene s;
    CasualGameManager& m = s.m;
    m.shields = c.shieldsBefore;
    if (c.fromMenu) {
      m.StartNewLevel();
    } else {
      m.StartNextLevel();
    }
    EXPECT_EQ(m.shields, c.shieldsAfter) << c.rule;
    // The bar shows the share of three charges: 2 charges fill two thirds.
    EXPECT_FLOAT_EQ(m.shieldBar->fillAmount(), c.shieldsAfter / 3.0f) << c.rule;
    // The state name is compared exactly, including the blank before the underscore.
    EXPECT_EQ(m.shieldAnimator->GetCurrentStateName(0) == "Shield _Updated", c.animates) << c.rule;
  }
}

TEST(LevelFlow, RunBeginResetsTheGameplayRootBeforeGameStart) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  std::vector<std::string> log;
  runLog = &log;
  // The root is still off at this point, so adding the probe writes nothing and the log begins
  // with GameEnd.
  m.gameplayRoot->AddComponent<RootProbe>();
  NotificationProbe probe;

  m.StartNewLevel();
  // There is no "root off" in this first run because the root was off already. The root comes on
  // before GameStart, so subscribers find it active and the level running.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "GameEnd running=0",
                     "root on",
                     "GameStart running=1 root=1 menuRoot=0 progress=1 tap=0 resumed=0",
                 }));
  EXPECT_EQ(m.runsSinceInterstitial, 1);
  EXPECT_TRUE(m.tutorialActive);
  EXPECT_TRUE(m.tutorialPanel->activeSelf());
  s.Seconds(0.1f);
  EXPECT_FALSE(m.tapToStartEnabled) << "the first touch is ignored for 0.2 s";
  // Together 0.25 s since the start, past the 0.2 s during which touches are ignored.
  s.Seconds(0.15f);
  EXPECT_TRUE(m.tapToStartEnabled);

  // Straight on after the finish line: the root, still on, goes off and on again, and the
  // next-level button's own GameEnd comes while the finished run still counts as running.
  log.clear();
  m.LevelCompleted();
  m.NextLevelClicked();
  EXPECT_EQ(log, (std::vector<std::string>{
                     "GameEnd running=1",
                     "GameEnd running=0",
                     "root off",
                     "root on",
                     "GameStart running=1 root=1 menuRoot=0 progress=1 tap=0 resumed=0",
                 }));
  EXPECT_EQ(m.runsSinceInterstitial, 2);
  // The vector is destroyed before the scene, since it was declared later, so the pointer is
  // cleared while the probe on the root still exists.
  runLog = nullptr;
}

TEST(LevelFlow, NextLevelSkipsWhatOnlyAStartFromTheMenuDoes) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  m.StartNewLevel();
  s.Seconds(0.5f);
  // Ends the hint of the first run, so an active tutorial at the end could only come from the next
  // level's start.
  m.StopTutorial();
  m.score = 12.0f;
  // If the next level counted as a play, it would be the 10th and would also request a rating, so
  // both checks below would notice.
  m.timesPlayed = 9;
  m.shields = 1.0f;
  m.tilesPassed = 15;

  m.LevelCompleted();
  EXPECT_TRUE(m.levelCompletePanel->activeSelf());
  // The label names the level just finished, although gameLevel has already moved on to 1.
  EXPECT_EQ(m.levelCompleteLabel->text, "Level 0 Completed!");
  EXPECT_EQ(m.gameLevel, 1);
  EXPECT_TRUE(m.levelRunning) << "the vehicle stops itself at the finish line";

  m.NextLevelClicked();
  EXPECT_FALSE(m.levelCompletePanel->activeSelf());
  // Level 1 plus 3: the seeds and the length belong to the new level, while score and play count
  // carry over.
  EXPECT_EQ(m.levelSeed, 4);
  EXPECT_EQ(m.levelLength, 25);
  EXPECT_EQ(m.tilesPassed, 0);
  EXPECT_EQ(m.shields, 2.0f) << "the shields carry over, plus one";
  EXPECT_EQ(m.score, 12.0f);
  EXPECT_EQ(m.timesPlayed, 9);
  EXPECT_FALSE(m.rateRequestPending);
  EXPECT_FALSE(m.tutorialActive) << "no hint between career levels";
  EXPECT_TRUE(m.levelRunning);
}

TEST(LevelFlow, KillRemovesTheManager) {
  RunFlowScene s;
  s.m.Kill();
  // The check comes after a frame has passed. The object itself stays and is still asked for its
  // component; what goes is the manager and the instance pointer.
  s.Frames(1);
  EXPECT_EQ(s.scene.managerObject->GetComponent<CasualGameManager>(), nullptr);
  EXPECT_EQ(CasualGameManager::Instance(), nullptr);
}

}  // namespace
}  // namespace enginetest
