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

  SimulatedWorld() {
    auto service = std::make_unique<SimulatedAdvertisingService>(world.time());
    ads = service.get();
    world.GetSystem<Advertising>().SetService(std::move(service));
  }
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

TEST(SimulatedAdvertisingService, TheBannerLoadsAfterItsTime) {
  SimulatedWorld s;
  s.ads->bannerLoadSeconds = 0.5f;
  s.ads->SetBannerPosition(BannerPosition::TopCenter);
  s.ads->LoadBanner();
  s.world.Step(0.25f);
  EXPECT_FALSE(s.ads->isBannerLoaded());
  s.ads->ShowBanner("bannerPlacement");
  EXPECT_FALSE(s.ads->bannerShowing());

  s.world.Step(0.25f);
  EXPECT_TRUE(s.ads->isBannerLoaded());
  EXPECT_TRUE(s.ads->IsBannerReady("bannerPlacement"));
  s.ads->ShowBanner("bannerPlacement");
  EXPECT_TRUE(s.ads->bannerShowing());
  EXPECT_EQ(s.ads->bannerPlacement(), "bannerPlacement");
  EXPECT_EQ(s.ads->bannerPosition(), BannerPosition::TopCenter);

  s.ads->HideBanner(false);
  EXPECT_FALSE(s.ads->bannerShowing());
  EXPECT_TRUE(s.ads->isBannerLoaded());
}

}  // namespace
}  // namespace engine
