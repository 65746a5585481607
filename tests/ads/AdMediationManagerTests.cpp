/*
 * Drives the advertisement link frame by frame over a scripted service and checks two records: the
 * calls the service received, in order, and the notifications the link raised. A test prepares
 * consent, settings, placements or results, wakes the link, then steps one frame in which the link
 * starts the service. Where a test listens for notifications, the listener is created after that
 * frame, so what it hears belongs to the show under test. A show holds the time scale at 0 until
 * its result is in, and the result reaches subscribers at a frame end, not inside the service's
 * callback.
 */
#include "ads/AdMediationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// The link on its own object over the scripted service, built in a load so the stored
// consent and the settings can be set before the link wakes.
struct LinkScene {
  LinkScene() {
    auto scripted = std::make_unique<ScriptedAdvertisingService>();
    // Taken before the move, which leaves scripted null. Ownership goes to the world's advertising
    // system, so this pointer is for scripting and inspection and must not be deleted here.
    ads = scripted.get();
    world.GetSystem<Advertising>().SetService(std::move(scripted));
    world.BeginLoad();
    link = world.CreateObject("GameManager")->AddComponent<AdMediationManager>();
  }
  // Closes the load the constructor left open. Whatever the link reads as it wakes or starts has
  // to be set before this call.
  void Wake() { world.EndLoad(); }

  World world;
  ScriptedAdvertisingService* ads = nullptr;
  AdMediationManager* link = nullptr;
};

// Every raise of the seven notifications, with the frame and the time scale it saw.
class Heard {
 public:
  struct Raise {
    std::string name;
    int frame;
    float timeScale;
  };

  // The notifications are static members of the manager, shared by every scene in the process. One
  // listener at a time therefore hears one scene's raises, provided the previous listener has
  // unsubscribed.
  explicit Heard(World& world) : world_(world) {
    AdMediationManager::MyAdShowingInterstitial.Subscribe<&Heard::ShowingInterstitial>(this);
    AdMediationManager::MyAdInterstitialShownSuccessfully.Subscribe<&Heard::InterstitialShown>(this);
    AdMediationManager::MyAdInterstitialShowFailure.Subscribe<&Heard::InterstitialFailure>(this);
    AdMediationManager::MyAdShowingRewarded.Subscribe<&Heard::ShowingRewarded>(this);
    AdMediationManager::MyAdRewardedShownSuccessfully.Subscribe<&Heard::RewardedShown>(this);
    AdMediationManager::MyAdRewardedShowSkipped.Subscribe<&Heard::RewardedSkipped>(this);
    AdMediationManager::MyAdRewardedShowFailure.Subscribe<&Heard::RewardedFailure>(this);
  }
  // Must mirror the constructor line for line. A subscription left behind would outlive this
  // object, and the next scene's raise would call into a destroyed listener.
  ~Heard() {
    AdMediationManager::MyAdShowingInterstitial.Unsubscribe<&Heard::ShowingInterstitial>(this);
    AdMediationManager::MyAdInterstitialShownSuccessfully.Unsubscribe<&Heard::InterstitialShown>(this);
    AdMediationManager::MyAdInterstitialShowFailure.Unsubscribe<&Heard::InterstitialFailure>(this);
    AdMediationManager::MyAdShowingRewarded.Unsubscribe<&Heard::ShowingRewarded>(this);
    AdMediationManager::MyAdRewardedShownSuccessfully.Unsubscribe<&Heard::RewardedShown>(this);
    AdMediationManager::MyAdRewardedShowSkipped.Unsubscribe<&Heard::RewardedSkipped>(this);
    AdMediationManager::MyAdRewardedShowFailure.Unsubscribe<&Heard::RewardedFailure>(this);
  }
  // Subscriptions are bound to the address passed as this, so a copy would look like a listener
  // and hear nothing.
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::vector<Raise> raises;

 private:
  // Reads the clock at the moment of the raise. That is what lets a test tell a notification
  // raised before the time scale changed from one raised after it.
  void Add(const char* name) {
    raises.push_back({name, world_.time().frameCount(), world_.time().timeScale()});
  }
  void ShowingInterstitial() { Add("MyAdShowingInterstitial"); }
  void InterstitialShown() { Add("MyAdInterstitialShownSuccessfully"); }
  void InterstitialFailure() { Add("MyAdInterstitialShowFailure"); }
  void ShowingRewarded() { Add("MyAdShowingRewarded"); }
  void RewardedShown() { Add("MyAdRewardedShownSuccessfully"); }
  void RewardedSkipped() { Add("MyAdRewardedShowSkipped"); }
  void RewardedFailure() { Add("MyAdRewardedShowFailure"); }

  // A reference, so the listener has to be declared after the scene that owns the world; it is
  // then destroyed first.
  World& world_;
};

// Only a stored 1 counts as consent: a missing value, 0 and 2 all come out as "false". The whole
// call list is compared, so the test also fixes the order, with both consent entries ahead of the
// start.
TEST(AdMediationManager, HandsTheStoredConsentToTheServiceBeforeStartingIt) {
  struct Case {
    const char* rule;
    std::optional<int> stored;
    const char* consent;
  } cases[] = {
      {"never asked", {}, "false"},
      {"refused", 0, "false"},
      {"given", 1, "true"},
      {"any other stored value is no consent", 2, "false"},
  };
  for (const Case& c : cases) {
    LinkScene scene;
    // Tests whether a value is present, not what it is: the "refused" row does write its 0, while
    // "never asked" leaves the key unset.
    if (c.stored) scene.world.prefs().SetInt("GdprAccepted", *c.stored);
    scene.Wake();
    // Waking alone must not reach the service; the calls belong to the first frame.
    EXPECT_TRUE(scene.ads->calls().empty()) << c.rule << ": nothing before the first frame";
    scene.world.Step(0.02f);
    const std::string v = c.consent;
    EXPECT_EQ(scene.ads->calls(), (std::vector<std::string>{"SetMetaData gdpr consent=" + v,
                                                            "SetMetaData privacy consent=" + v,
                                                            "Initialize 5150372 test=1"}))
        << c.rule;
    EXPECT_EQ(scene.link->consentGiven, v == "true") << c.rule;
  }
}

TEST(AdMediationManager, StartsWithTheGameIdentifierAndTestFlagOfItsSettings) {
  LinkScene scene;
  scene.link->settings.gameId = "7654321";
  scene.link->settings.testMode = false;
  scene.Wake();
  scene.world.Step(0.02f);
  // The start is the last of the three opening calls, after the consent pair, so back() picks it
  // out.
  EXPECT_EQ(scene.ads->calls().back(), "Initialize 7654321 test=0");
}

TEST(AdMediationManager, ASecondLinkDoesNotStartTheServiceAgain) {
  LinkScene scene;
  // Added while the load is still open, so both links wake together and either could be the one
  // that starts the service.
  scene.world.CreateObject("GameManager")->AddComponent<AdMediationManager>();
  scene.Wake();
  scene.world.Step(0.02f);
  // A second frame gives a late start by the other link the chance to show up in the count.
  scene.world.Step(0.02f);
  EXPECT_EQ(scene.ads->calls().size(), 3u) << "one consent pair and one start";
}

// Walks both kinds of show through each outcome. An interstitial reports the same end whatever the
// result, while a rewarded show separates finished, skipped and failed, because only a finished
// one earns the reward notification.
TEST(AdMediationManager, EachShowEndsWithExactlyOneResultOneFrameEndAfterTheReport) {
  // A value that is none of the three results used in the table, to show that the rewarded path
  // falls back to failure and not to a reward.
  const auto unknown = static_cast<ShowResult>(7);
  struct Case {
    const char* rule;
    bool rewarded;
    ScriptedContent content;
    ShowResult result;
    const char* raised;
    // The show starts in frame 1. A scripted result with a delay of 2 arrives in frame 3; without
    // showable content there is nothing to wait for, so the failure is raised in frame 2.
    int reportFrame;  // the frame whose start delivers the result
  } cases[] = {
      {"interstitial finished", false, ScriptedContent::Showable, ShowResult::Finished,
       "MyAdInterstitialShownSuccessfully", 3},
      {"interstitial skipped", false, ScriptedContent::Showable, ShowResult::Skipped,
       "MyAdInterstitialShownSuccessfully", 3},
      {"interstitial failed: reported as ended, never as a failure", false, ScriptedContent::Showable,
       ShowResult::Failed, "MyAdInterstitialShownSuccessfully", 3},
      {"rewarded finished", true, ScriptedContent::Showable, ShowResult::Finished, "MyAdRewardedShownSuccessfully", 3},
      {"rewarded skipped", true, ScriptedContent::Showable, ShowResult::Skipped, "MyAdRewardedShowSkipped", 3},
      {"rewarded failed", true, ScriptedContent::Showable, ShowResult::Failed, "MyAdRewardedShowFailure", 3},
      {"an unknown result counts as failed", true, ScriptedContent::Showable, unknown, "MyAdRewardedShowFailure", 3},
      {"no content: a failed show, not a frozen game", true, ScriptedContent::None, ShowResult::Finished,
       "MyAdRewardedShowFailure", 2},
      {"content that shows no advertisement: the same", false, ScriptedContent::NotShowable, ShowResult::Finished,
       "MyAdInterstitialShownSuccessfully", 2},
  };
  for (const Case& c : cases) {
    LogCapture log;
    LinkScene scene;
    const std::string placement = c.rewarded ? "rewardedVideo" : "video";
    scene.ads->SetPlacement(placement, true, c.content);
    // The last argument is the delay in frames between the show and its result.
    scene.ads->SetResult(placement, c.result, 2);
    scene.Wake();
    scene.world.Step(0.02f);
    Heard heard(scene.world);

    if (c.rewarded) {
      scene.link->ShowInsetivised();
    } else {
      scene.link->ShowInterstitial();
    }
    // Exactly one raise so far: the announcement comes within the call and the result does not.
    ASSERT_EQ(heard.raises.size(), 1u) << c.rule;
    EXPECT_EQ(heard.raises[0].name, c.rewarded ? "MyAdShowingRewarded" : "MyAdShowingInterstitial") << c.rule;
    EXPECT_EQ(heard.raises[0].timeScale, 1.0f) << c.rule << ": raised before the time scale changes";
    // Checked for showable content alone, since the other rows have no show during which the game
    // would be held.
    if (c.content == ScriptedContent::Showable) {
      EXPECT_EQ(scene.world.time().timeScale(), 0.0f) << c.rule << ": held during the show";
    }

    // Runs frames 2 to 5. The latest result is due in frame 3, so two more frames remain in which
    // a wrongly repeated result would make the count 3.
    for (int i = 0; i < 4; ++i) scene.world.Step(0.02f);
    ASSERT_EQ(heard.raises.size(), 2u) << c.rule;
    EXPECT_EQ(heard.raises[1].name, c.raised) << c.rule;
    EXPECT_EQ(heard.raises[1].frame, c.reportFrame) << c.rule;
    EXPECT_EQ(heard.raises[1].timeScale, 1.0f) << c.rule;
    EXPECT_EQ(scene.world.time().timeScale(), 1.0f) << c.rule;
  }
}

TEST(AdMediationManager, ResultDeliveredInsideTheShowIsStillRaisedAtTheFrameEnd) {
  LinkScene scene;
  scene.ads->SetPlacement("rewardedVideo", true, ScriptedContent::Showable);
  // A delay of 0 makes the service answer before ShowInsetivised returns.
  scene.ads->SetResult("rewardedVideo", ShowResult::Skipped, 0);
  scene.Wake();
  scene.world.Step(0.02f);
  Heard heard(scene.world);
  scene.link->ShowInsetivised();
  EXPECT_EQ(heard.raises.size(), 1u) << "no subscriber runs inside the service's callback";
  // The time scale is already restored here, although the notification itself waits for the frame
  // end.
  EXPECT_EQ(scene.world.time().timeScale(), 1.0f);
  scene.world.Step(0.02f);
  ASSERT_EQ(heard.raises.size(), 2u);
  EXPECT_EQ(heard.raises[1].name, "MyAdRewardedShowSkipped");
}

// With a limit of 2 s and frames of 0.5 s, three frames (1.5 s) leave the show running and the
// fourth ends it. The show holds the time scale at 0 meanwhile, so the limit can only run out if
// it is measured on unscaled time.
TEST(AdMediationManager, AShowThatNeverAnswersEndsAsFailedAfterTheLimitAndALateResultIsIgnored) {
  struct Case {
    bool rewarded;
    const char* raised;
  } cases[] = {
      {true, "MyAdRewardedShowFailure"},
      {false, "MyAdInterstitialShownSuccessfully"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    LinkScene scene;
    const std::string placement = c.rewarded ? "rewardedVideo" : "video";
    scene.ads->SetPlacement(placement, true, ScriptedContent::Showable);
    // Finished, but only long after the limit.
    scene.ads->SetResult(placement, ShowResult::Finished, 40);
    scene.link->settings.showTimeoutSeconds = 2.0f;
    scene.Wake();
    scene.world.Step(0.5f);
    Heard heard(scene.world);
    const int showFrame = scene.world.time().frameCount();
    if (c.rewarded) {
      scene.link->ShowInsetivised();
    } else {
      scene.link->ShowInterstitial();
    }

    for (int i = 0; i < 3; ++i) scene.world.Step(0.5f);
    EXPECT_EQ(scene.world.time().timeScale(), 0.0f) << placement << ": 1.5 s is within the limit";
    EXPECT_EQ(heard.raises.size(), 1u) << placement;
    // Together with the three frames above this makes 63, well past the scripted result at 40, so
    // the late answer does arrive and must change nothing.
    for (int i = 0; i < 60; ++i) scene.world.Step(0.5f);
    ASSERT_EQ(heard.raises.size(), 2u) << placement << ": one result, the late one ignored";
    EXPECT_EQ(heard.raises[1].name, c.raised) << placement;
    EXPECT_EQ(heard.raises[1].frame, showFrame + 4) << placement;
    EXPECT_EQ(heard.raises[1].timeScale, 1.0f) << placement;
    EXPECT_EQ(scene.world.time().timeScale(), 1.0f) << placement;
  }
}

TEST(AdMediationManager, ReadinessIsAskedOfTheServiceForEachPlacement) {
  LinkScene scene;
  scene.ads->SetPlacement("video", true, ScriptedContent::Showable);
  scene.ads->SetBannerReady("bannerPlacement", true);
  scene.Wake();
  scene.world.Step(0.02f);
  // Drops the start-up calls, so the list compared below holds just the three questions, one per
  // method and in the order asked.
  scene.ads->ClearCalls();
  EXPECT_TRUE(scene.link->HasInterstitial());
  // The rewarded placement was never scripted, and an unscripted placement is not ready.
  EXPECT_FALSE(scene.link->HasInsentivised());
  EXPECT_TRUE(scene.link->HasBanner());
  EXPECT_EQ(scene.ads->calls(),
            (std::vector<std::string>{"IsReady video", "IsReady rewardedVideo", "IsBannerReady bannerPlacement"}));
}

// The first poll happens inside ShowBanner and the following ones 3 s apart. Two failures put the
// successful third poll at 6 s, which is 12 frames of 0.5 s.
TEST(AdMediationManager, BannerIsShownOnceLoadedPollingEveryThreeSeconds) {
  struct Case {
    const char* rule;
    int failedPolls;
    int framesUntilShown;  // frames of 0.5 s
  } cases[] = {
      {"already loaded: shown in the same call", 0, 0},
      {"two polls fail: shown at the third, 6 seconds later", 2, 12},
  };
  for (const Case& c : cases) {
    LinkScene scene;
    scene.ads->SetBannerLoadPolls(c.failedPolls);
    scene.Wake();
    scene.world.Step(0.5f);
    scene.ads->ClearCalls();
    scene.link->ShowBanner();
    // Looks at the last call only, so it holds as soon as the service is told to show the banner.
    const auto shown = [&] {
      const auto& calls = scene.ads->calls();
      return !calls.empty() && calls.back() == "ShowBanner bannerPlacement";
    };
    int frames = 0;
    // The bound of 40 frames, or 20 s, turns a banner that never appears into a failed comparison
    // and not an endless loop.
    while (!shown() && frames < 40) {
      scene.world.Step(0.5f);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilShown) << c.rule;
    // The position has to be set before loading begins, whether or not the banner is already
    // loaded.
    EXPECT_EQ(scene.ads->calls()[0], "SetBannerPosition BottomCenter") << c.rule;
    EXPECT_EQ(scene.ads->calls()[1], "LoadBanner") << c.rule;
  }
}

}  // namespace
}  // namespace engine
