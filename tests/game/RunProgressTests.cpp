/*
 * Checks what a run displays and counts while it lasts, and how it ends. Progress, points, gems
 * and shields are tested by calling the manager's methods and reading the labels and bars they
 * update. The other tests follow a crash or EndLevel to the game-over panel, the promotional video
 * or the menu. The crash tests depend on a pause during which the player may leave or begin
 * another run, so they step the scene to known moments inside and after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunFlowScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;

TEST(RunProgress, ProgressBarShowsTheCareerShareOfTheLevel) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  s.StartCareerOf25();
  s.PassTiles(10);
  EXPECT_EQ(m.levelProgressSlider->value(), 0.4f);
  EXPECT_EQ(m.currentLevelLabel->text, "1");
  EXPECT_EQ(m.nextLevelLabel->text, "2");
  // Makes 30 tiles of 25. The share would be 1.2, so the bar has to be capped at 1.
  s.PassTiles(20);
  EXPECT_EQ(m.levelProgressSlider->value(), 1.0f) << "past the finish line the bar stays full";

  m.gameLevel = 6;
  m.StartInfiniteLevel();
  s.PassTiles(5);
  // The bar stood at 1 from the career run, so 0 shows that the endless run resets it and does not
  // merely leave it alone.
  EXPECT_EQ(m.levelProgressSlider->value(), 0.0f) << "an endless run has no share";
}

TEST(RunProgress, PointsAndGemsOnlyEverGrow) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  s.StartCareerOf25();
  m.UpdatePoints();
  m.UpdatePoints();
  m.GemCollect();
  // Beginning a level between the calls must not reset the totals: 2 points and 1 more make 3, 1
  // gem and 1 more make 2.
  m.StartNewLevel();
  m.UpdatePoints();
  m.GemCollect();
  EXPECT_EQ(m.points, 3);
  EXPECT_EQ(m.pointsLabel->text, "3");
  EXPECT_EQ(m.gems, 2);
  EXPECT_EQ(m.gemsLabel->text, "2");

  m.ShakeGround(1.5f);
  // Checked without stepping a frame: the call itself stores the angle and raises the flag.
  EXPECT_TRUE(m.groundShakePending);
  EXPECT_EQ(m.groundShakeAngle, 1.5f);
}

TEST(RunProgress, ShieldTakesTheHitWhileAChargeIsLeft) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  s.StartCareerOf25();
  m.shields = 2.0f;
  m.UpdateShield();
  s.Frames(40);  // the start's animation has played out

  EXPECT_TRUE(m.LetShieldTakeTheHit());
  EXPECT_EQ(m.shields, 1.0f);
  // The bar shows the charges as a share of 3, so one charge left gives a third.
  EXPECT_FLOAT_EQ(m.shieldBar->fillAmount(), 1.0f / 3.0f);
  // The state name is compared exactly, including the space before the underscore.
  EXPECT_EQ(m.shieldAnimator->GetCurrentStateName(0), "Shield _Updated");

  EXPECT_TRUE(m.LetShieldTakeTheHit());
  EXPECT_EQ(m.shieldBar->fillAmount(), 0.0f);
  // The result tells whether a charge was there before the hit: 2 and 1 give true, 0 gives false.
  // The charge is taken off in either case, so the count falls to -1 while the bar stays at 0.
  EXPECT_FALSE(m.LetShieldTakeTheHit()) << "no charge was left";
  EXPECT_EQ(m.shields, -1.0f) << "callers test the charges first";
  EXPECT_EQ(m.shieldBar->fillAmount(), 0.0f);
}

TEST(RunProgress, EndOfRunChoosesBetweenThePromotionalVideoAndTheMenu) {
  struct Case {
    const char* rule;
    bool resumedWithVideo;
    bool interstitialReady;
    int runsSinceInterstitial;
    // Passed to EndLevel. It chooses the menu over the game-over panel, but the promotional video
    // takes precedence over both when its conditions hold.
    bool toMenu;
    // 0 where an earlier resume already rules the video out, since the advertisements are then not
    // asked at all.
    int readinessAsked;
    bool video;
  } cases[] = {
      {"a resume was asked for: no video, readiness not asked", true, true, 5, false, 0, false},
      {"an interstitial ready and due: no video", false, true, 3, false, 1, false},
      {"an interstitial ready but not due: the video", false, true, 2, false, 1, true},
      {"no interstitial ready although due: the video", false, false, 5, false, 1, true},
      {"a declined offer goes to the menu at once", true, true, 5, true, 0, false},
      {"a declined offer may show the video too", false, false, 0, true, 1, true},
  };
  for (const Case& c : cases) {
    RunFlowScene s;
    CasualGameManager& m = s.m;
    s.StartCareerOf25();
    s.Interstitial(c.interstitialReady);
    m.resumedWithVideo = c.resumedWithVideo;
    m.runsSinceInterstitial = c.runsSinceInterstitial;
    s.scene.ads->ClearCalls();
    RaiseCounter gameEnd(CasualGameManager::GameEnd);

    m.EndLevel(c.toMenu);
    EXPECT_FALSE(m.levelRunning) << c.rule;
    EXPECT_EQ(s.Calls("IsReady video"), c.readinessAsked) << c.rule;
    EXPECT_EQ(m.gameOverPanel->activeSelf(), !c.video && !c.toMenu) << c.rule;
    // The menu tears the run down in its own way; only the way to the panel is pinned here.
    if (c.toMenu) continue;
    // Behind the game-over panel the road stays in place: GameEnd has not been raised and the
    // gameplay root is active. The video needs the road gone, so on that path both have changed by
    // the time EndLevel returns.
    EXPECT_EQ(gameEnd.count(), c.video ? 1 : 0) << c.rule;
    EXPECT_EQ(m.gameplayRoot->activeSelf(), !c.video) << c.rule;
  }
}

// A crash that gets no offer: the rewarded video is not ready.
struct CrashWithoutOffer {
  CrashWithoutOffer() {
    s.RewardedVideo(false);
    s.Interstitial(true);  // ready and due: the game-over panel, not the promotional video
    s.StartCareerOf25();
    s.m.runsSinceInterstitial = 10;
    s.m.menuPanel->SetActive(false);  // the run's screen
    // Blocks the offer on its own as well, and gives the tests a set flag that the pause must
    // clear.
    s.m.resumedWithVideo = true;      // a resumed run crashing again
    s.m.Crashed();
  }
  RunFlowScene s;
};

TEST(RunProgress, CrashWithoutOfferShowsTheGameOverPanelAfterAPause) {
  CrashWithoutOffer crash;
  CasualGameManager& m = crash.s.m;
  EXPECT_FALSE(crash.s.OfferOpen());
  crash.s.Seconds(1.4f);
  EXPECT_TRUE(m.levelRunning);
  EXPECT_FALSE(m.gameOverPanel->activeSelf());
  EXPECT_TRUE(m.resumedWithVideo);

  // The two waits bracket the end of the pause: the run still goes on at 1.4 s and is over at 1.6
  // s.
  crash.s.Seconds(0.2f);
  EXPECT_FALSE(m.levelRunning);
  EXPECT_TRUE(m.gameOverPanel->activeSelf());
  EXPECT_FALSE(m.resumedWithVideo) << "the pause clears it, so the next run may be offered a resume";

  // Retry from the panel before the menu would open: the new run is left alone.
  crash.s.Seconds(2.0f);
  m.RetryLevelOrInfinite();
  // The retry comes about 2 s after the panel opened and the checks about 4.5 s after. A return to
  // the menu left over from the panel would show up as a stopped run or a hidden road.
  crash.s.Seconds(2.5f);
  EXPECT_TRUE(m.levelRunning);
  EXPECT_TRUE(m.gameplayRoot->activeSelf());
}

TEST(RunProgress, CrashPauseEndsOnlyTheRunThatCrashedButAlwaysClearsTheResumeFlag) {
  struct Case {
    const char* rule;
    bool backKey;
    bool newRun;
    bool ended;
  } cases[] = {
      {"nobody leaves the run: it ends", false, false, true},
      {"left with the back key: nothing more happens", true, false, false},
      {"left with the back key and a new run begun: the new one goes on", true, true, false},
      {"a new run begun from a control: the new one goes on", false, true, false},
  };
  for (const Case& c : cases) {
    CrashWithoutOffer crash;
    CasualGameManager& m = crash.s.m;
    // Part of the way into the pause, so leaving or restarting happens while its end is still
    // pending. The later 1.5 s bring the total to 2 s, beyond that end.
    crash.s.Seconds(0.5f);
    if (c.backKey) {
      crash.s.scene.world.input().PressBack();
      crash.s.Frames(1);
      ASSERT_FALSE(m.levelRunning) << c.rule << ": the back key leaves the run";
    }
    if (c.newRun) m.StartNewLevel();
    // Taken after the player's action: false once the back key has left the run, true when a new
    // run has begun. The end of the old pause must change neither.
    const bool runningBefore = m.levelRunning;
    crash.s.Seconds(1.5f);

    EXPECT_EQ(m.gameOverPanel->activeSelf(), c.ended) << c.rule;
    EXPECT_FALSE(m.resumedWithVideo) << c.rule << ": the pause clears it whether or not the run still ends";
    EXPECT_EQ(m.levelRunning, c.ended ? false : runningBefore) << c.rule;
  }
}

TEST(RunProgress, EndlessCrashShowsTheScoreAgainstTheBestBefore) {
  struct Case {
    // The score is cut to a whole number before it is compared and shown. 123.9 against a best of
    // 123 is therefore a tie, which earns no badge and leaves the best as it was.
    float score;
    int bestBefore;
    const char* message;
    bool badge;
    int bestAfter;
  } cases[] = {
      {123.9f, 100, "Score: 123\n HighScore: 100", true, 123},
      {123.9f, 123, "Score: 123\n HighScore: 123", false, 123},
      {50.0f, 200, "Score: 50\n HighScore: 200", false, 200},
  };
  for (const Case& c : cases) {
    RunFlowScene s;
    CasualGameManager& m = s.m;
    m.gameLevel = 6;
    m.StartInfiniteLevel();
    m.score = c.score;
    m.infiniteHighScore = c.bestBefore;
    // Shown beforehand, so the cases without a new best prove that the badge is actively hidden.
    m.newHighScoreBadge->SetActive(true);
    m.InfiniteLevelCrashInfo();
    EXPECT_EQ(m.messageLabel->text, c.message);
    EXPECT_TRUE(m.messageLabel->enabled());
    EXPECT_EQ(m.newHighScoreBadge->activeSelf(), c.badge) << c.message;
    EXPECT_EQ(m.infiniteHighScore, c.bestAfter) << c.message;

    // The game-over panel takes the score line and the badge away.
    s.Interstitial(true);
    // With an interstitial ready, 10 runs make it due, which rules out the promotional video and
    // sends EndLevel to the panel.
    m.runsSinceInterstitial = 10;
    m.EndLevel(false);
    EXPECT_TRUE(m.gameOverPanel->activeSelf());
    EXPECT_FALSE(m.messageLabel->enabled()) << c.message;
    EXPECT_FALSE(m.newHighScoreBadge->activeSelf()) << c.message;
  }
}

}  // namespace
}  // namespace enginetest
