/*
 * Checks the service that plays advertisements on a timer, without a real platform. SimulatedWorld
 * installs it in a World and notes each result with the real time at which it arrived. The tests
 * set its durations, step the world by fixed amounts and compare those times, because loading,
 * showing and banner loading follow the unscaled clock. A show ends by itself or through the
 * overlay's buttons, and its result comes back during a later step.
 */
#include "platform/ads/SimulatedAdvertisingService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/Advertising.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

struct SimulatedWorld {
  LogCapture log;
  World world;
  SimulatedAdvertisingService* ads = nullptr;
  std::vector<std::string> results;

  // The service is given the world's clock, so the world must exist before it; Advertising then
  // owns it and ads is borrowed.
  SimulatedWorld() {
    auto service = std::make_unique<SimulatedAdvertisingService>(world.time());
    ads = service.get();
    world.GetSystem<Advertising>().SetService(std::move(service));
  }
  // Writes "<result> at <seconds>", where 0 is failed, 1 is skipped and 2 is finished. The
  // callback refers to this object, which must outlive the show.
  ShowCallback Record() {
    return [this](ShowResult r) {
      results.push_back(std::to_string(static_cast<int>(r)) + " at " + std::to_string(world.time().unscaledTime()));
    };
  }
};

TEST(SimulatedAdvertisingService, IsTheDesktopDefault) {
  World world;
  EXPECT_NE(dynamic_cast<SimulatedAdvertisingService*>(&world.GetSystem<Advertising>().service()), nullptr);
}

// Loading ends at 1 s and the show starts there, so it finishes at 3 s. The second show is asked
// for at 1.5 s and fails at 2 s without disturbing the first.
TEST(SimulatedAdvertisingService, LoadsAndFinishesInRealTimeWhileTheGameIsStopped) {
  SimulatedWorld s;
  s.ads->loadSeconds = 1.0f;
  s.ads->showSeconds = 2.0f;
  s.world.time().SetTimeScale(0.0f);
  s.ads->Initialize("5150372", true);

  s.world.Step(0.5f);
  EXPECT_FALSE(s.ads->IsReady("video"));
  EXPECT_EQ(s.ads->GetPlacementContent("video"), nullptr);
  s.world.Step(0.5f);
  ASSERT_TRUE(s.ads->IsReady("video"));
  auto content = s.ads->GetPlacementContent("video");
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(content->isShowAdContent());

  content->Show(s.Record());
  EXPECT_TRUE(s.ads->showing());
  EXPECT_EQ(s.ads->showingPlacement(), "video");
  EXPECT_EQ(s.ads->remainingSeconds(), 2.0f);

  s.world.Step(0.5f);
  // One advertisement at a time: a second show fails, at the next frame, not inside Show.
  s.ads->GetPlacementContent("rewardedVideo")->Show(s.Record());
  EXPECT_TRUE(s.results.empty());
  s.world.Step(0.5f);
  EXPECT_EQ(s.results, std::vector<std::string>{"0 at 2.000000"});
  s.world.Step(0.5f);
  EXPECT_EQ(s.ads->remainingSeconds(), 0.5f);
  EXPECT_EQ(s.results.size(), 1u);

  s.world.Step(0.5f);
  EXPECT_EQ(s.results, (std::vector<std::string>{"0 at 2.000000", "2 at 3.000000"}));
  EXPECT_FALSE(s.ads->showing());
  EXPECT_EQ(s.ads->showingPlacement(), "");
  EXPECT_EQ(s.world.time().time(), 0.0f);
}

TEST(SimulatedAdvertisingService, TheOverlayButtonsEndTheShowAtTheNextFrame) {
  struct Case {
    const char* rule;
    bool waitForClose;
    float pressAt;  // seconds into the show; negative: no press
    bool skip;      // else close
    std::vector<std::string> results;
  } const cases[] = {
      {"skip while counting down gives skipped", false, 0.5f, true, {"1 at 1.500000"}},
      {"close before the end gives skipped", true, 0.5f, false, {"1 at 1.500000"}},
      {"close after the end gives finished", true, 3.0f, false, {"2 at 4.000000"}},
      {"waiting for close holds the end", true, -1.0f, false, {}},
      {"without waiting the show ends by itself", false, -1.0f, false, {"2 at 2.500000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    SimulatedWorld s;
    s.ads->loadSeconds = 0.0f;
    s.ads->showSeconds = 2.0f;
    s.ads->waitForClose = c.waitForClose;
    s.ads->Initialize("5150372", true);
    s.world.Step(0.5f);
    s.ads->GetPlacementContent("rewardedVideo")->Show(s.Record());
    // Steps of 0.5 are exact in binary floating point, so comparing t with pressAt by equality is
    // reliable here.
    for (float t = 0.0f; t < 4.0f; t += 0.5f) {
      if (c.pressAt >= 0.0f && t == c.pressAt) {
        if (c.skip) s.ads->Skip();
        else s.ads->Close();
        EXPECT_TRUE(s.results.empty()) << "a button never calls back inside the press";
      }
      s.world.Step(0.5f);
    }
    EXPECT_EQ(s.results, c.results);
    // The show is still open just in the case that heard nothing, where it waits for a close that
    // never comes.
    EXPECT_EQ(s.ads->showing(), c.results.empty());
  }
}

TEST(SimulatedAdvertisingService, TheBannerLoadsAfterItsTime) {
  SimulatedWorld s;
  s.ads->bannerLoadSeconds = 0.5f;
  s.ads->SetBannerPosition(BannerPosition::TopCenter);
  s.ads->LoadBanner();
  s.world.Step(0.25f);
  EXPECT_FALSE(s.ads->isBannerLoaded());
  // Asking for the banner before it has loaded shows nothing, so the call is made again once the
  // 0.5 s have passed.
  s.ads->ShowBanner("bannerPlacement");
  EXPECT_FALSE(s.ads->bannerShowing());

  s.world.Step(0.25f);
  EXPECT_TRUE(s.ads->isBannerLoaded());
  EXPECT_TRUE(s.ads->IsBannerReady("bannerPlacement"));
  s.ads->ShowBanner("bannerPlacement");
  EXPECT_TRUE(s.ads->bannerShowing());
  EXPECT_EQ(s.ads->bannerPlacement(), "bannerPlacement");
  EXPECT_EQ(s.ads->bannerPosition(), BannerPosition::TopCenter);

  // Hiding without destroying takes the banner off the screen but leaves it loaded.
  s.ads->HideBanner(false);
  EXPECT_FALSE(s.ads->bannerShowing());
  EXPECT_TRUE(s.ads->isBannerLoaded());
}

}  // namespace
}  // namespace engine
