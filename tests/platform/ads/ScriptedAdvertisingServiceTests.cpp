/*
 * Checks the scripted service that other tests use in place of a real advertising platform.
 * ScriptedWorld installs it in a World and collects one list of events, to which both a FrameProbe
 * and the result callbacks write, so the list shows the order within a frame. Two further tests
 * use the service alone, without a world, to check its record of calls and its count of banner
 * polls.
 */
#include "platform/ads/ScriptedAdvertisingService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/Advertising.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// Writes "update <frame>" into a shared list, to show where results land in a frame.
class FrameProbe : public Behaviour {
  ENGINE_COMPONENT(FrameProbe, Behaviour)

 public:
  // Must be set before the first frame, because Update uses it without a null check. The list
  // belongs to the test, not to the probe.
  FIELD(Setting, std::vector<std::string>*, events) = nullptr;
  void Update() override { events->push_back("update " + std::to_string(world().time().frameCount())); }
};

// Keeps the world, a borrowed pointer to the service and the shared event list together for one
// test or one case.
struct ScriptedWorld {
  World world;
  ScriptedAdvertisingService* ads = nullptr;
  std::vector<std::string> events;

  // The service has to be installed in the world's Advertising, because delayed results are
  // delivered while the world steps. Ownership goes with the move, and ads stays as a plain
  // pointer for scripting.
  ScriptedWorld() {
    auto service = std::make_unique<ScriptedAdvertisingService>();
    ads = service.get();
    world.GetSystem<Advertising>().SetService(std::move(service));
    world.CreateObject("probe")->AddComponent<FrameProbe>()->events = &events;
  }
  // The callback captures this, so the ScriptedWorld must stay alive and in place until the result
  // has been delivered.
  ShowCallback Record() {
    return [this](ShowResult r) {
      events.push_back("result " + std::to_string(static_cast<int>(r)) + " in frame " +
                       std::to_string(world.time().frameCount()));
    };
  }
};

// Delay 0 calls back before Show returns; delay n calls back in the nth frame after the show. A
// show in frame 1 with delay 2 gives "result 7 in frame 3", between "update 2" and "update 3".
TEST(ScriptedAdvertisingService, DeliversEachResultInsideShowOrAtTheStartOfTheChosenFrame) {
  struct Case {
    const char* rule;
    ShowResult result;
    int delayFrames;
  } const cases[] = {
      {"finished, inside Show", ShowResult::Finished, 0},
      {"skipped, next frame", ShowResult::Skipped, 1},
      {"failed, three frames on", ShowResult::Failed, 3},
      {"a value outside the enum is passed on", static_cast<ShowResult>(7), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ScriptedWorld s;
    s.ads->SetPlacement("rewardedVideo", true, ScriptedContent::Showable);
    s.ads->SetResult("rewardedVideo", c.result, c.delayFrames);
    // Makes frame 1 the frame of the show, the base from which the expected frames below are
    // counted.
    s.world.Step(0.02f);
    std::shared_ptr<PlacementContent> content = s.ads->GetPlacementContent("rewardedVideo");
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->isShowAdContent());
    s.events.push_back("show");
    content->Show(s.Record());
    s.events.push_back("show returned");
    // Runs frames 2 to 5, one more than the longest delay needs (frame 4), so a result delivered
    // twice or too late would show up in the list.
    for (int i = 0; i < 4; ++i) s.world.Step(0.02f);

    const std::string result = "result " + std::to_string(static_cast<int>(c.result)) + " in frame ";
    std::vector<std::string> expected{"update 1", "show"};
    if (c.delayFrames == 0) expected.push_back(result + "1");
    expected.push_back("show returned");
    for (int frame = 2; frame <= 5; ++frame) {
      // Delivered from the frame start, before any behaviour's update.
      if (frame == 1 + c.delayFrames) expected.push_back(result + std::to_string(frame));
      expected.push_back("update " + std::to_string(frame));
    }
    EXPECT_EQ(s.events, expected);
  }
}

// Readiness and content are scripted independently: "video" is not ready yet has content, while
// "empty" is ready and has none. A placement that was never scripted is not ready and gives null.
TEST(ScriptedAdvertisingService, ContentIsAsScriptedAndOnlyShowableContentGivesAResult) {
  LogCapture log;
  ScriptedWorld s;
  s.ads->SetPlacement("video", false, ScriptedContent::NotShowable);
  s.ads->SetPlacement("empty", true, ScriptedContent::None);

  EXPECT_FALSE(s.ads->IsReady("video"));
  EXPECT_TRUE(s.ads->IsReady("empty"));
  EXPECT_FALSE(s.ads->IsReady("never scripted"));
  EXPECT_EQ(s.ads->GetPlacementContent("empty"), nullptr);
  EXPECT_EQ(s.ads->GetPlacementContent("never scripted"), nullptr);

  auto content = s.ads->GetPlacementContent("video");
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(content->isShowAdContent());
  // Showing content that is not showable logs a notice and never calls back, so the list holds
  // nothing but the probe's updates.
  content->Show(s.Record());
  for (int i = 0; i < 3; ++i) s.world.Step(0.02f);
  EXPECT_EQ(s.events, (std::vector<std::string>{"update 1", "update 2", "update 3"}));
  EXPECT_EQ(log.Count("no result follows"), 1u);
}

// Setting a key twice keeps the last value, and the keys are written in alphabetical order, so
// alpha comes before consent although it was set later. Queries are recorded as well as commands,
// and an enum value without a name is written as its number.
TEST(ScriptedAdvertisingService, RecordsEveryCallInOrder) {
  ScriptedAdvertisingService ads;
  MetaData gdpr("gdpr");
  gdpr.Set("consent", "false");
  gdpr.Set("consent", "true");
  MetaData privacy("privacy");
  privacy.Set("consent", "true");
  privacy.Set("alpha", "1");
  ads.SetPlacement("video", true, ScriptedContent::Showable);

  ads.SetMetaData(gdpr);
  ads.SetMetaData(privacy);
  ads.Initialize("5150372", true);
  ads.IsReady("video");
  // A show without a callback is accepted and recorded like any other.
  ads.GetPlacementContent("video")->Show(nullptr);
  ads.SetBannerPosition(BannerPosition::BottomCenter);
  ads.SetBannerPosition(static_cast<BannerPosition>(5));
  ads.LoadBanner();
  ads.isBannerLoaded();
  ads.ShowBanner("bannerPlacement");
  ads.HideBanner(false);
  ads.IsBannerReady("bannerPlacement");
  ads.Initialize("5150372", false);

  EXPECT_EQ(ads.calls(), (std::vector<std::string>{
                             "SetMetaData gdpr consent=true",
                             "SetMetaData privacy alpha=1 consent=true",
                             "Initialize 5150372 test=1",
                             "IsReady video",
                             "GetPlacementContent video",
                             "Show video",
                             "SetBannerPosition BottomCenter",
                             "SetBannerPosition BannerPosition(5)",
                             "LoadBanner",
                             "isBannerLoaded",
                             "ShowBanner bannerPlacement",
                             "HideBanner destroy=0",
                             "IsBannerReady bannerPlacement",
                             "Initialize 5150372 test=0",
                         }));
}

// With 2 load polls, the first two questions after LoadBanner answer false and the third answers
// true. Polls made before LoadBanner do not count towards the two.
TEST(ScriptedAdvertisingService, TheBannerLoadsAfterTheScriptedNumberOfPolls) {
  ScriptedAdvertisingService ads;
  ads.SetBannerLoadPolls(2);
  auto polls = [&](int n) {
    std::vector<bool> answers;
    for (int i = 0; i < n; ++i) answers.push_back(ads.isBannerLoaded());
    return answers;
  };
  EXPECT_EQ(polls(3), (std::vector<bool>(3, false))) << "never loaded without LoadBanner";
  ads.LoadBanner();
  EXPECT_EQ(polls(4), (std::vector<bool>{false, false, true, true}));
  // Hiding without destroying keeps the banner loaded; destroying unloads it, and the next
  // LoadBanner starts the count of polls again.
  ads.HideBanner(false);
  EXPECT_TRUE(ads.isBannerLoaded());
  ads.HideBanner(true);
  EXPECT_FALSE(ads.isBannerLoaded());
  ads.LoadBanner();
  EXPECT_EQ(polls(3), (std::vector<bool>{false, false, true}));

  // Readiness is set per placement: the banner is loaded at this point, yet "other" is still not
  // ready.
  ads.SetBannerReady("bannerPlacement", true);
  EXPECT_TRUE(ads.IsBannerReady("bannerPlacement"));
  EXPECT_FALSE(ads.IsBannerReady("other"));
}

}  // namespace
}  // namespace engine
