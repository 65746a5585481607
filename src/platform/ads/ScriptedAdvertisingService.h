#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdvertisingService.h"

namespace engine {

enum class ScriptedContent { None, NotShowable, Showable };

// An advertising service for tests: each placement answers as scripted, and every call
// is recorded in order as a readable line, e.g. "SetMetaData gdpr consent=true",
// "Initialize 5150372 test=1", "IsReady video", "GetPlacementContent video",
// "Show rewardedVideo", "SetBannerPosition BottomCenter", "LoadBanner", "isBannerLoaded",
// "ShowBanner bannerPlacement", "HideBanner destroy=0", "IsBannerReady bannerPlacement".
// The frame loop's Poll is not a call of the game's and is not recorded.
class ScriptedAdvertisingService final : public AdvertisingService {
 public:
  // A placement never scripted is not ready and has no content.
  void SetPlacement(const std::string& placement, bool ready, ScriptedContent content);
  // The result of showing the placement (Finished unless scripted), delivered inside Show
  // when delayFrames is 0, else at the start of the delayFrames-th frame after the Show.
  // Any integer cast to ShowResult is passed on as it is.
  void SetResult(const std::string& placement, ShowResult result, int delayFrames = 0);
  // After LoadBanner, isBannerLoaded answers false this many times, then true.
  void SetBannerLoadPolls(int polls);
  void SetBannerReady(const std::string& placement, bool ready);

  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  void SetMetaData(const MetaData& metaData) override;
  void Initialize(std::string gameId, bool testMode) override;
  bool IsReady(const std::string& placement) override;
  std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placement) override;

  void SetBannerPosition(BannerPosition position) override;
  void LoadBanner() override;
  bool isBannerLoaded() override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner(bool destroy) override;
  bool IsBannerReady(const std::string& placement) override;

  // Delivers the results that are due this frame, in the order of their shows.
  void Poll(World& world) override;

 private:
  class Content;
  struct Placement {
    bool ready = false;
    ScriptedContent content = ScriptedContent::None;
    ShowResult result = ShowResult::Finished;
    int delayFrames = 0;
  };
  struct Pending {
    ShowCallback onFinished;
    ShowResult result;
    int framesLeft;
  };

  void StartShow(const std::string& placement, bool showable, ShowCallback onFinished);

  std::map<std::string, Placement> placements_;
  std::map<std::string, bool> bannerReady_;
  std::vector<Pending> pending_;
  std::vector<std::string> calls_;
  int bannerLoadPolls_ = 0;
  int bannerPollsLeft_ = 0;
  bool bannerLoading_ = false;
  bool bannerLoaded_ = false;
  // Content handed out may outlive the service; it checks this before calling back.
  std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine
