/*
 * Checks how Advertising carries the result of a show from its service to the game. A test
 * installs a service with SetService, takes placement content from it, shows it and then steps the
 * World, whose frames bring the result back. ThreadedService completes a show from a second
 * thread, while the scripted service delivers in a frame picked by the test. Together they cover
 * the delivering thread and frame, the swapping of services, and the time limit that
 * Advertising::Show adds.
 */
#include "platform/ads/Advertising.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// A platform that learns its results on a thread of its own.
class ThreadedService final : public AdvertisingService {
  // Keeps a reference to the service that made it, so a content must not be shown after that
  // service has been destroyed.
  class Content final : public PlacementContent {
   public:
    explicit Content(ThreadedService& service) : service_(service) {}
    bool isShowAdContent() const override { return true; }
    void Show(ShowCallback onFinished) override {
      // The lambda captures onFinished by reference, which is valid because the join keeps Show
      // from returning before the thread ends. The join also means Complete has already run when
      // Show returns, so a result that is still unheard then was held back and is not merely late.
      std::thread platform([&] { service_.Complete(std::move(onFinished), ShowResult::Skipped); });
      platform.join();
    }

   private:
    ThreadedService& service_;
  };

 public:
  void SetMetaData(const MetaData&) override {}
  void Initialize(std::string, bool) override {}
  bool IsReady(const std::string&) override { return true; }
  std::shared_ptr<PlacementContent> GetPlacementContent(const std::string&) override {
    return std::make_shared<Content>(*this);
  }
  void SetBannerPosition(BannerPosition) override {}
  void LoadBanner() override {}
  bool isBannerLoaded() override { return false; }
  void ShowBanner(const std::string&) override {}
  void HideBanner(bool) override {}
  bool IsBannerReady(const std::string&) override { return false; }
};

// The show falls between frames 1 and 2, so the result has to wait for the start of frame 2.
TEST(Advertising, AResultFromAnotherThreadReachesTheGameOnTheMainThreadAtTheNextFrame) {
  World world;
  Advertising& advertising = world.GetSystem<Advertising>();
  advertising.SetService(std::make_unique<ThreadedService>());
  std::optional<ShowResult> result;
  std::thread::id deliveredOn;
  int deliveredInFrame = 0;

  world.Step(0.02f);
  // The content is a temporary that ends with this statement, yet its callback runs a frame later,
  // so the waiting callback must not depend on the content.
  advertising.service().GetPlacementContent("video")->Show([&](ShowResult r) {
    result = r;
    deliveredOn = std::this_thread::get_id();
    deliveredInFrame = world.time().frameCount();
  });
  EXPECT_FALSE(result.has_value());
  world.Step(0.02f);
  EXPECT_EQ(result, ShowResult::Skipped);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(deliveredInFrame, 2);
}

TEST(Advertising, KeepsItsServiceWhenGivenNoneAndSurvivesAReplacementFromACallback) {
  LogCapture log;
  World world;
  Advertising& advertising = world.GetSystem<Advertising>();
  auto scripted = std::make_unique<ScriptedAdvertisingService>();
  // Taken before the move, since Advertising owns the service from then on.
  ScriptedAdvertisingService* first = scripted.get();
  advertising.SetService(std::move(scripted));
  // A null service is refused with one log entry and the installed one stays, so service() still
  // has something to refer to.
  advertising.SetService(nullptr);
  EXPECT_EQ(&advertising.service(), first);
  EXPECT_EQ(log.Count("null service"), 1u);

  // The replaced service is still inside its Poll when the callback swaps it out.
  first->SetPlacement("video", true, ScriptedContent::Showable);
  // A delay of one frame makes the callback run from within world.Step and not inside Show.
  first->SetResult("video", ShowResult::Finished, 1);
  int results = 0;
  AdvertisingService* replacement = nullptr;
  first->GetPlacementContent("video")->Show([&](ShowResult) {
    ++results;
    auto next = std::make_unique<ScriptedAdvertisingService>();
    replacement = next.get();
    advertising.SetService(std::move(next));
  });
  world.Step(0.02f);
  // The second frame runs on the replacement; the count staying at 1 shows that the swap neither
  // repeats nor loses the result.
  world.Step(0.02f);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(&advertising.service(), replacement);
}

// The show is made before the first step, so frame n ends n * 0.5 s after it, and the 2 s limit
// falls in frame 4. A result due in that same frame wins over the timeout.
TEST(Advertising, AShowWithoutAResultEndsAsFailedAtItsTimeoutAndALateResultIsDropped) {
  struct Case {
    const char* rule;
    int resultFrame;  // the frame whose start delivers the service's result
    std::vector<ShowResult> heard;
    int heardInFrame;
  } cases[] = {
      // Frames of 0.5 s and a limit of 2 s: the fourth frame after the show is the limit.
      {"a result before the limit is the one heard", 3, {ShowResult::Skipped}, 3},
      {"a result in the frame of the limit still counts", 4, {ShowResult::Skipped}, 4},
      {"no result in time: failed at the limit, the late one dropped", 9, {ShowResult::Failed}, 4},
  };
  for (const Case& c : cases) {
    LogCapture log;
    World world;
    Advertising& advertising = world.GetSystem<Advertising>();
    auto scripted = std::make_unique<ScriptedAdvertisingService>();
    ScriptedAdvertisingService& ads = *scripted;
    advertising.SetService(std::move(scripted));
    ads.SetPlacement("rewardedVideo", true, ScriptedContent::Showable);
    ads.SetResult("rewardedVideo", ShowResult::Skipped, c.resultFrame);
    // The game's clock stands still during a show; the limit counts real time.
    world.time().SetTimeScale(0.0f);

    std::vector<ShowResult> heard;
    int heardInFrame = 0;
    advertising.Show(*ads.GetPlacementContent("rewardedVideo"), "rewardedVideo", 2.0f, [&](ShowResult result) {
      heard.push_back(result);
      heardInFrame = world.time().frameCount();
    });
    // Twelve frames go past frame 9, so the late result of the last case does arrive and has to be
    // dropped with a log entry, leaving one entry in heard.
    for (int i = 0; i < 12; ++i) world.Step(0.5f);
    EXPECT_EQ(heard, c.heard) << c.rule;
    EXPECT_EQ(heardInFrame, c.heardInFrame) << c.rule;
    const bool timedOut = c.heard[0] == ShowResult::Failed;
    EXPECT_EQ(log.Count("no result within 2 s"), timedOut ? 1u : 0u) << c.rule;
    EXPECT_EQ(log.Count("ignored"), timedOut ? 1u : 0u) << c.rule;
  }
}

}  // namespace
}  // namespace engine
