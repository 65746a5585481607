/*
 * Checks when the end of a run leads to the promotional video instead of the main menu, what the
 * video screen switches on and off, and where its control leads. The tests set the manager's
 * fields directly on a fresh VideoScene, which has already woken and run one step without the
 * intro. They then call the manager's own methods and read canvases, cameras and panels. A
 * scripted advertisement service and a device with a settable package list supply the outside
 * conditions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::Device;
using engine::ScriptedContent;

struct VideoScene : ManagerScene {
  VideoScene() : ManagerScene(Options()) {
    Wake();
    Step(0.25f);
  }
  static ManagerSceneOptions Options() {
    ManagerSceneOptions options;
    options.runIntro = false;
    return options;
  }
  Device& device() { return world.GetSystem<Device>(); }
};

TEST(PromoVideo, ShowRuleAtTheEndOfALevel) {
  struct Case {
    const char* rule;
    std::vector<std::string> installed;
    bool resumedWithVideo;
    bool interstitialReady;
    // With the interval at 3, a count of 3 blocks the video and a count of 2 does not, provided an
    // interstitial is ready. The two cases pin that limit from both sides.
    int runsSinceInterstitial;  // the interval is 3
    bool shown;
    // False where the installed game or the earlier resume settles the choice before the
    // advertisements are asked.
    bool readinessAsked;
  } cases[] = {
      {"nothing in the way", {}, false, false, 5, true, true},
      {"the promoted game is installed", {"com.Tellmark.Dustmoor"}, false, true, 0, false, false},
      {"other games do not count", {"com.other.Game", "com.Tellmark.Velloway"}, false, false, 0, true, true},
      {"a resume was asked for", {}, true, false, 0, false, false},
      {"an interstitial ready and due", {}, false, true, 3, false, true},
      {"an interstitial ready, one run short", {}, false, true, 2, true, true},
      {"an interstitial due but not ready", {}, false, false, 9, true, true},
  };
  for (const Case& c : cases) {
    VideoScene scene;
    CasualGameManager& m = *scene.manager;
    scene.device().SetInstalledPackages(c.installed);
    scene.ads->SetPlacement("video", c.interstitialReady, ScriptedContent::Showable);
    m.resumedWithVideo = c.resumedWithVideo;
    m.interstitialInterval = 3;
    m.runsSinceInterstitial = c.runsSinceInterstitial;
    m.gameplayRoot->SetActive(true);
    m.levelRunning = true;
    // Empties the call log so that a readiness question found later can only come from EndLevel.
    scene.ads->ClearCalls();
    RaiseCounter gameEnd(CasualGameManager::GameEnd);

    // The end of a run without the game-over panel: the video, or else the main menu.
    m.EndLevel(true);
    EXPECT_EQ(m.videoCanvas->enabled(), c.shown) << c.rule;
    EXPECT_EQ(m.menuPanel->activeSelf(), !c.shown) << c.rule;
    EXPECT_FALSE(m.gameplayRoot->activeSelf()) << c.rule;
    EXPECT_EQ(gameEnd.count(), 1) << c.rule << ": the tiles return once either way";
    const auto& calls = scene.ads->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "IsReady video") > 0, c.readinessAsked) << c.rule;
  }
}

TEST(PromoVideo, TheScreenShowsTheVideoCameraAndTheCloseButtonAfterOneSecond) {
  VideoScene scene;
  CasualGameManager& m = *scene.manager;
  m.promoVideoPlayer->preparationSeconds = 2.0f;  // still loading when the close button comes
  // The menu and the close button start out visible, so finding them hidden afterwards proves that
  // VideoCanvas hid them.
  m.menuPanel->SetActive(true);
  m.videoCloseButton->SetActive(true);
  m.VideoCanvas();

  EXPECT_TRUE(m.videoCanvas->enabled());
  EXPECT_TRUE(m.promoVideoPlayer->enabled());
  EXPECT_FALSE(m.menuPanel->activeSelf());
  EXPECT_TRUE(m.videoCamera->gameObject()->activeSelf());
  EXPECT_FALSE(m.gameCamera->gameObject()->activeSelf());
  EXPECT_FALSE(m.videoCloseButton->activeSelf()) << "hidden when the screen opens";
  EXPECT_TRUE(m.videoLoadingIndicator->activeSelf());

  // Three steps reach 0.75 s and the fourth reaches 1 s. A quarter is exact in binary, so the sum
  // meets the limit without rounding error.
  scene.Step(0.25f, 3);
  EXPECT_FALSE(m.videoCloseButton->activeSelf()) << "0.75 s";
  scene.Step(0.25f);
  EXPECT_TRUE(m.videoCloseButton->activeSelf()) << "1 s, the clip still loading";
  EXPECT_TRUE(m.videoLoadingIndicator->activeSelf());
  scene.StepUntil([&] { return m.promoVideoPlayer->isPrepared(); }, 0.25f, 20);
  // One more step gives the manager a frame to react to the prepared player.
  scene.Step(0.25f);
  EXPECT_FALSE(m.videoLoadingIndicator->activeSelf()) << "prepared";

  // Leaving by the back key's route, the main menu.
  m.EnableMainMenu();
  EXPECT_FALSE(m.videoCanvas->enabled());
  EXPECT_FALSE(m.promoVideoPlayer->enabled());
  EXPECT_TRUE(m.gameCamera->gameObject()->activeSelf());
  EXPECT_FALSE(m.videoCamera->gameObject()->activeSelf());
  EXPECT_TRUE(m.menuPanel->activeSelf());
}

TEST(PromoVideo, TheVideosControlRestoresTheMenuThenOpensTheStorePage) {
  VideoScene scene;
  CasualGameManager& m = *scene.manager;
  m.VideoCanvas();
  m.TellmarkVideoClicked();
  EXPECT_TRUE(m.menuPanel->activeSelf());
  EXPECT_FALSE(m.videoCanvas->enabled());
  // Comparing the whole list also proves that one click opens one page. The id is the same package
  // whose installation suppresses the video.
  EXPECT_EQ(scene.device().openedUrls(), std::vector<std::string>{"market://details?id=com.Tellmark.Dustmoor"});
}

}  // namespace
}  // namespace enginetest
