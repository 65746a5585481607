/*
 * Follows the resume offer from a crash to its outcome. A crash either opens an offer with a
 * countdown ring or starts a short pause that ends the run. An open offer leads back into the same
 * road when the rewarded video finishes, and ends the run when it is declined, lapses, or the
 * video is skipped, fails or never answers. Results are scripted with a delay in frames, so the
 * tests step the scene to just before and just after each event. The last two tests cover the
 * interstitial, which shares the watched-advertisement and run counters with the resume.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunFlowScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::ShowResult;

// What one countdown step takes off the ring, about 1/120, so a full ring is empty after 120
// steps.
constexpr float kFillStep = 0.008333334f;

TEST(ResumeOffer, OfferNeedsAVideoOrNoAdsAFarEnoughRunAndNoResumeYet) {
  struct Case {
    const char* rule;
    bool adsEnabled;
    bool videoReady;
    bool endless;
    // Both modes are tried on either side of their limit: 11 of 25 is 0.44 and passes where 0.4
    // does not, and an endless run needs an eleventh built tile.
    int progress;  // career: tile starts of 25; endless: tiles built
    bool resumedWithVideo;
    bool offer;
  } cases[] = {
      {"a ready video and 11 of 25 tiles", true, true, false, 11, false, true},
      {"no video ready", true, false, false, 11, false, false},
      {"advertising off needs no video", false, false, false, 11, false, true},
      {"10 of 25 tiles is 0.4, not above it", true, true, false, 10, false, false},
      {"endless: 10 tiles built are not enough", true, true, true, 10, false, false},
      {"endless: 11 tiles built are", true, true, true, 11, false, true},
      {"a resume was already asked for", true, true, false, 20, true, false},
      {"a resume was already asked for, advertising off", false, false, false, 20, true, false},
  };
  for (const Case& c : cases) {
    RunFlowScene s;
    CasualGameManager& m = s.m;
    m.adsEnabled = c.adsEnabled;
    s.RewardedVideo(c.videoReady);
    if (c.endless) {
      m.gameLevel = 6;
      m.StartInfiniteLevel();
      // Differs from the tiles built, so the endless cases show that tileCount decides the offer.
      // Being above zero, it also makes the reset by the crash visible.
      m.tilesPassed = 7;
      m.tileCount = c.progress;
    } else {
      s.StartCareerOf25();
      s.PassTiles(c.progress);
    }
    m.resumedWithVideo = c.resumedWithVideo;
    // A marker value: opening an offer refills the ring to 1, while a crash without an offer must
    // leave 0.3 untouched.
    m.resumeCountdownImage->SetFillAmount(0.3f);
    s.scene.ads->ClearCalls();

    m.Crashed();
    EXPECT_EQ(s.Calls("IsReady rewardedVideo"), 1) << c.rule << ": readiness is asked in every case";
    EXPECT_EQ(s.OfferOpen(), c.offer) << c.rule;
    EXPECT_EQ(m.resumeCountdownImage->fillAmount(), c.offer ? 1.0f : 0.3f) << c.rule;
    if (c.endless) {
      EXPECT_EQ(m.tilesPassed, 0) << c.rule;
    }
    // 1.6 s is 96 frames. That outlasts the crash pause but not the 120 steps of the countdown, so
    // a run with an offer must still be going.
    s.Seconds(1.6f);
    EXPECT_EQ(m.levelRunning, c.offer) << c.rule << ": without an offer the run ends after the pause";
  }
}

// A career run that crashed far enough with a rewarded video ready: the offer is open.
struct OpenOffer {
  explicit OpenOffer(ShowResult result = ShowResult::Finished, int delayFrames = 2) {
    s.RewardedVideo(true, result, delayFrames);
    s.StartCareerOf25();
    // 15 of 25 is 0.6, well above the 0.4 limit.
    s.PassTiles(15);
    s.m.Crashed();
    // Drops the readiness question that the crash itself asked, so later counts cover only what
    // happens to the open offer.
    s.scene.ads->ClearCalls();
  }
  RunFlowScene s;
};

TEST(ResumeOffer, UnansweredOfferLapsesAfter120StepsAndEndsTheRun) {
  OpenOffer offer;
  CasualGameManager& m = offer.s.m;
  RaiseCounter gameEnd(CasualGameManager::GameEnd);

  // An advertisement's time scale 0 holds the countdown.
  offer.s.scene.world.time().SetTimeScale(0.0f);
  // More frames than the whole countdown needs, so a countdown that ignored the time scale would
  // have lapsed here.
  offer.s.Frames(200);
  EXPECT_EQ(m.resumeCountdownImage->fillAmount(), 1.0f);
  offer.s.scene.world.time().SetTimeScale(1.0f);

  // One step short of the end: the ring still holds about 0.0083 and the offer must be open.
  offer.s.Frames(119);
  ASSERT_TRUE(offer.s.OfferOpen());
  // The tolerance covers the rounding that 119 float subtractions gather.
  EXPECT_NEAR(m.resumeCountdownImage->fillAmount(), 1.0f - 119 * kFillStep, 1e-5f);
  EXPECT_TRUE(m.levelRunning);

  offer.s.Frames(1);
  EXPECT_FALSE(offer.s.OfferOpen());
  EXPECT_NEAR(m.resumeCountdownImage->fillAmount(), 0.0f, 1e-5f);
  EXPECT_FALSE(m.levelRunning);
  EXPECT_FALSE(m.resumedWithVideo);
  EXPECT_EQ(offer.s.Calls("IsReady video"), 1) << "ended as declined: the promotional video test runs";
  EXPECT_EQ(gameEnd.count(), 1) << "no interstitial ready: the promotional video follows";
  EXPECT_EQ(offer.s.Volume(), 1.0f);
}

TEST(ResumeOffer, DeclinedOfferEndsTheRunOnceAndTheCountdownLeavesIt) {
  struct Case {
    const char* rule;
    // Both ways of closing the offer take no arguments, so a member pointer lets them share the
    // same checks.
    void (CasualGameManager::*decline)();
  } cases[] = {
      {"declined", &CasualGameManager::SkipResumeWithVideo},
      {"not successful", &CasualGameManager::ResumeNotSuccessfull},
  };
  for (const Case& c : cases) {
    OpenOffer offer;
    CasualGameManager& m = offer.s.m;
    offer.s.Frames(30);
    RaiseCounter gameEnd(CasualGameManager::GameEnd);
    (m.*c.decline)();
    EXPECT_FALSE(offer.s.OfferOpen()) << c.rule;
    EXPECT_FALSE(m.levelRunning) << c.rule;
    EXPECT_EQ(gameEnd.count(), 1) << c.rule;
    // Together with the first 30 frames this makes 130, past the 120 steps of the countdown. A
    // countdown still at work would have ended the run a second time by now.
    offer.s.Frames(100);
    EXPECT_EQ(gameEnd.count(), 1) << c.rule << ": the countdown finds the offer closed";
    EXPECT_EQ(offer.s.Calls("IsReady video"), 1) << c.rule;
  }
}

TEST(ResumeOffer, FinishedVideoResumesTheSameRoad) {
  struct Case {
    // A resume first lowers the count by 2 but not below 0, then the run's beginning adds 1. So 1
    // becomes 0 and then 1, and 5 becomes 3 and then 4.
    int runsBefore;
    int runsAfter;
  } cases[] = {{1, 1}, {5, 4}};
  for (const Case& c : cases) {
    OpenOffer offer(ShowResult::Finished, 3);
    CasualGameManager& m = offer.s.m;
    // What the run had drawn and passed before the crash.
    m.tileCount = 19;
    m.obstaclesDrawn = 6;
    // Draws from a copy, so the manager's generator does not advance. The same value must come out
    // of the real generator after the resume, which would fail if resuming reseeded it or drew
    // from it.
    const int roadDraw = SeededRandom(m.roadVariationRandom).NextRaw();
    // Shields are emptied and the tutorial is stopped so that the checks after the resume prove
    // they were refilled and started again. Starting timesResumed at 2 tells an increment from a
    // plain assignment of 1.
    m.shields = 0.0f;
    m.runsSinceInterstitial = c.runsBefore;
    m.timesResumed = 2;
    m.StopTutorial();
    RaiseCounter gameStart(CasualGameManager::GameStart);
    RaiseCounter gameEnd(CasualGameManager::GameEnd);

    offer.s.Frames(10);
    m.ResumeWithVideo();
    EXPECT_FALSE(offer.s.OfferOpen());
    EXPECT_TRUE(m.resumedWithVideo);
    EXPECT_EQ(m.resumeCountdownImage->fillAmount(), 1.0f);
    EXPECT_EQ(offer.s.Volume(), 0.0f) << "muted while the video plays";
    EXPECT_EQ(offer.s.Calls("Show rewardedVideo"), 1);

    // The result is scripted for the third frame, so after two the run must still be waiting.
    offer.s.Frames(2);
    EXPECT_EQ(gameStart.count(), 0) << "the run waits for the result";
    offer.s.Frames(1);
    EXPECT_EQ(gameStart.count(), 1);
    EXPECT_EQ(gameEnd.count(), 0) << "the road is not torn down";
    EXPECT_EQ(offer.s.Volume(), 1.0f);
    EXPECT_EQ(m.timesResumed, 3);
    EXPECT_EQ(m.adsWatchedCounter, 1);
    EXPECT_EQ(m.runsSinceInterstitial, c.runsAfter) << "lowered by 2, not below 0, then the run begin counts";
    EXPECT_TRUE(m.resumedRun);
    EXPECT_TRUE(m.levelRunning);
    EXPECT_EQ(m.shields, m.maxShields);
    EXPECT_TRUE(m.tutorialActive);
    EXPECT_EQ(m.tileCount, 19);
    EXPECT_EQ(m.obstaclesDrawn, 6);
    EXPECT_EQ(m.tilesPassed, 15);
    EXPECT_EQ(m.levelSeed, 4);
    EXPECT_EQ(m.roadVariationRandom.NextRaw(), roadDraw) << "the generators go on where they were";

    // Crashing again: no second offer, and the pause clears the flag on the way out.
    m.Crashed();
    EXPECT_FALSE(offer.s.OfferOpen());
    // The resume flag is still set from the accepted offer, which blocks a second one. The crash
    // therefore takes the pause, and 1.6 s is enough for it to end the run and clear the flag.
    offer.s.Seconds(1.6f);
    EXPECT_FALSE(m.levelRunning);
    EXPECT_FALSE(m.resumedWithVideo);
  }
}

TEST(ResumeOffer, AcceptingOnTheLastStepStopsTheCountdown) {
  OpenOffer offer(ShowResult::Finished, 5);
  CasualGameManager& m = offer.s.m;
  // Leaves one step before the offer would lapse, so the acceptance and the last countdown step
  // compete for the next frame.
  offer.s.Frames(119);
  ASSERT_TRUE(offer.s.OfferOpen());
  m.ResumeWithVideo();
  offer.s.Frames(1);
  EXPECT_EQ(m.resumeCountdownImage->fillAmount(), 1.0f) << "no further step lowered the ring";
  EXPECT_TRUE(m.levelRunning);
  offer.s.Frames(5);
  EXPECT_TRUE(m.resumedRun);
  EXPECT_TRUE(m.levelRunning);
  EXPECT_EQ(m.timesResumed, 1);
  // The result has arrived and the clock runs again, so a countdown that had merely been frozen
  // would now lower the ring. A full ring shows that it really stopped.
  offer.s.Frames(5);
  EXPECT_EQ(m.resumeCountdownImage->fillAmount(), 1.0f) << "the video held the clock, not the countdown";
}

TEST(ResumeOffer, AdvertisingOffResumesAtOnceWithoutAVideo) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  m.adsEnabled = false;
  s.StartCareerOf25();
  s.PassTiles(11);
  m.Crashed();
  ASSERT_TRUE(s.OfferOpen());
  s.scene.ads->ClearCalls();

  // No frame is stepped before the checks: without advertising the resume happens inside this
  // call. It still counts as a watched advertisement.
  m.ResumeWithVideo();
  EXPECT_EQ(s.Calls("Show rewardedVideo"), 0);
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_TRUE(m.resumedRun);
  EXPECT_EQ(m.timesResumed, 1);
  EXPECT_EQ(m.adsWatchedCounter, 1);
}

TEST(ResumeOffer, SkippedOrFailedVideoEndsTheRunWithoutAResume) {
  for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
    const std::string rule = result == ShowResult::Skipped ? "skipped" : "failed";
    OpenOffer offer(result, 2);
    CasualGameManager& m = offer.s.m;
    m.ResumeWithVideo();
    // Exactly the scripted delay. The run must end on the result itself, without the crash pause
    // that would have cleared the resume flag.
    offer.s.Frames(2);
    EXPECT_EQ(offer.s.Volume(), 1.0f) << rule;
    EXPECT_FALSE(m.levelRunning) << rule;
    EXPECT_FALSE(m.resumedRun) << rule;
    EXPECT_EQ(m.timesResumed, 0) << rule;
    EXPECT_EQ(m.adsWatchedCounter, 0) << rule;
    EXPECT_TRUE(m.resumedWithVideo) << rule << ": only a crash pause clears it";
    EXPECT_EQ(offer.s.Calls("IsReady video"), 0) << rule << ": a resume was asked for, so no promotional video";
    EXPECT_FALSE(m.gameOverPanel->activeSelf()) << rule << ": straight to the menu";
  }
}

TEST(ResumeOffer, AVideoThatNeverAnswersEndsTheRunAfterAMinuteOfRealTime) {
  // The result would come after two minutes: long after the limit.
  OpenOffer offer(ShowResult::Finished, 7200);
  CasualGameManager& m = offer.s.m;
  RaiseCounter gameEnd(CasualGameManager::GameEnd);
  m.ResumeWithVideo();
  EXPECT_EQ(offer.s.Volume(), 0.0f);
  // The video holds the time scale at 0, so the limit can only be reached by a clock that ignores
  // the scale. At 59 s it has not run out; the next 1.1 s carry it to 60.1 s.
  offer.s.Seconds(59.0f);
  EXPECT_EQ(offer.s.scene.world.time().timeScale(), 0.0f) << "within the minute the video may still answer";
  EXPECT_TRUE(m.levelRunning);

  offer.s.Seconds(1.1f);
  EXPECT_EQ(offer.s.scene.world.time().timeScale(), 1.0f);
  EXPECT_EQ(offer.s.Volume(), 1.0f);
  EXPECT_FALSE(m.levelRunning) << "ended as a failed video";
  EXPECT_EQ(gameEnd.count(), 1);

  // Brings the total to about 130 s, past the 120 s at which the scripted result is due. A manager
  // still listening would resume a run that has already ended.
  offer.s.Seconds(70.0f);
  EXPECT_EQ(m.timesResumed, 0) << "the late result is ignored";
  EXPECT_FALSE(m.resumedRun);
  EXPECT_EQ(gameEnd.count(), 1);
}

// Begins a new run in the same frame as the late result, after the back key's frame update.
class RetryInLateUpdate : public engine::Behaviour {
  ENGINE_COMPONENT(RetryInLateUpdate, engine::Behaviour)

 public:
  FIELD(Setting, bool, armed) = false;
  void LateUpdate() override {
    if (!armed) return;
    // Disarming before the call limits each arming to one new run.
    armed = false;
    CasualGameManager::Instance()->StartNewLevel();
  }
};

TEST(ResumeOffer, LateVideoResultActsOnlyOnTheRunThatAskedForIt) {
  const ShowResult results[] = {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed};
  for (ShowResult result : results) {
    // Every result is tried twice: with the player back in the menu, and with another run already
    // begun. A finished video must not revive the old run, and a skipped or failed one must not
    // end the new run.
    for (bool newRun : {false, true}) {
      const std::string rule = std::to_string(static_cast<int>(result)) + (newRun ? " after a new run" : " after leaving");
      OpenOffer offer(result, 3);
      CasualGameManager& m = offer.s.m;
      auto* retry = offer.s.scene.managerObject->AddComponent<RetryInLateUpdate>();
      m.ResumeWithVideo();
      offer.s.Frames(2);
      // Confirms that the video still holds the clock, so its result is pending when the back key
      // is pressed.
      ASSERT_EQ(offer.s.scene.world.time().timeScale(), 0.0f) << rule;

      // The result comes at the start of the next frame; the back key in that frame leaves the run.
      offer.s.scene.world.input().PressBack();
      retry->armed = newRun;
      // Only the new run's beginning may change this count, by 1. A resume would also have lowered
      // it by up to 2.
      const int runsBefore = m.runsSinceInterstitial;
      offer.s.Frames(1);

      EXPECT_EQ(offer.s.Volume(), 1.0f) << rule;
      EXPECT_EQ(m.timesResumed, 0) << rule;
      EXPECT_EQ(m.adsWatchedCounter, 0) << rule;
      EXPECT_FALSE(m.resumedRun) << rule;
      EXPECT_EQ(m.levelRunning, newRun) << rule << ": neither brought back nor ended";
      EXPECT_EQ(m.runsSinceInterstitial, runsBefore + (newRun ? 1 : 0)) << rule;
    }
  }
}

TEST(ResumeOffer, InterstitialMutesShowsTheOverlayAndGoesOnAfterwards) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  s.StartCareerOf25();
  m.LevelCompleted();
  s.Interstitial(true, 2);
  RaiseCounter gameStart(CasualGameManager::GameStart);

  m.ShowInterstitial(true);
  EXPECT_EQ(s.Volume(), 0.0f);
  EXPECT_TRUE(m.adOverlay->activeSelf());
  // Showing the interstitial resets the count at once. The next level's beginning then raises it
  // to 1, as checked at the end.
  EXPECT_EQ(m.runsSinceInterstitial, 0);
  EXPECT_EQ(s.Calls("Show video"), 1);

  s.Frames(2);
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_FALSE(m.adOverlay->activeSelf());
  EXPECT_EQ(m.adsWatchedCounter, 1);
  EXPECT_EQ(gameStart.count(), 1) << "on to the next level";
  // The seed is the level plus 3: level 1 has seed 4 in the resume test above, so level 2 has 5.
  EXPECT_EQ(m.levelSeed, 5) << "level 2, after the completed level 1";
  EXPECT_EQ(m.runsSinceInterstitial, 1);
}

TEST(ResumeOffer, EverySecondAdvertisementLengthensTheIntervalUpToFive) {
  RunFlowScene s;
  CasualGameManager& m = s.m;
  s.Interstitial(true, 1);
  // The second advertisement would bring the counter to 2; instead it returns to 0 and the
  // interval grows from 3 to 4. The fourth does the same and reaches 5. From then on the interval
  // stays, and the counter runs on past 2 without being reset.
  struct Step {
    int counter, interval;
  } expected[] = {{1, 3}, {0, 4}, {1, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5}};
  int ad = 0;
  for (const Step& e : expected) {
    ++ad;
    m.ShowInterstitial(false);
    s.Frames(1);
    EXPECT_EQ(m.adsWatchedCounter, e.counter) << "advertisement " << ad;
    EXPECT_EQ(m.interstitialInterval, e.interval) << "advertisement " << ad;
  }
}

}  // namespace
}  // namespace enginetest
