/*
 * Answers the advertising interface from tables filled by the scripting setters, and logs the
 * game's calls as lines in calls_. A show runs from GetPlacementContent through a Content object
 * to StartShow, which either completes it at once or queues it in pending_ for Poll to count down.
 * Banner loading is measured in isBannerLoaded queries, not in frames or seconds.
 */
#include "platform/ads/ScriptedAdvertisingService.h"

#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {
std::string Name(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopCenter: return "TopCenter";
    case BannerPosition::BottomCenter: return "BottomCenter";
  }
  // Reached for a value outside the enumerators: 7 cast to BannerPosition gives
  // "BannerPosition(7)".
  return "BannerPosition(" + std::to_string(static_cast<int>(position)) + ")";
}
}  // namespace

// Whether it can be shown is fixed when the content is handed out; a later SetPlacement does not
// change it, while the result is read only when the show starts.
class ScriptedAdvertisingService::Content final : public PlacementContent {
 public:
  Content(ScriptedAdvertisingService& service, std::string placement, bool showable)
      : service_(&service), life_(service.life_), placement_(std::move(placement)), showable_(showable) {}

  bool isShowAdContent() const override { return showable_; }
  void Show(ShowCallback onFinished) override {
    // The weak pointer expires when the service's life_ is destroyed, so service_ is followed only
    // while the service exists.
    if (life_.expired()) {
      Debug::LogWarning("Ads (scripted): content of '" + placement_ + "' shown after its service was gone");
      return;
    }
    service_->StartShow(placement_, showable_, std::move(onFinished));
  }

 private:
  ScriptedAdvertisingService* service_;
  std::weak_ptr<const char> life_;
  std::string placement_;
  bool showable_;
};

void ScriptedAdvertisingService::SetPlacement(const std::string& placement, bool ready, ScriptedContent content) {
  // Creates the entry if needed and leaves its result and delay alone, so SetPlacement and
  // SetResult may come in either order.
  Placement& p = placements_[placement];
  p.ready = ready;
  p.content = content;
}

void ScriptedAdvertisingService::SetResult(const std::string& placement, ShowResult result, int delayFrames) {
  if (delayFrames < 0) {
    Debug::LogWarning("Ads (scripted): negative delay for '" + placement + "' taken as 0");
    delayFrames = 0;
  }
  // A placement known only through this call has a result but is still not ready and holds no
  // content.
  Placement& p = placements_[placement];
  p.result = result;
  p.delayFrames = delayFrames;
}

void ScriptedAdvertisingService::SetBannerLoadPolls(int polls) {
  if (polls < 0) {
    Debug::LogWarning("Ads (scripted): negative banner load polls taken as 0");
    polls = 0;
  }
  bannerLoadPolls_ = polls;
}

void ScriptedAdvertisingService::SetBannerReady(const std::string& placement, bool ready) {
  bannerReady_[placement] = ready;
}

void ScriptedAdvertisingService::SetMetaData(const MetaData& metaData) {
  std::string line = "SetMetaData " + metaData.category;
  for (const auto& [key, value] : metaData.values) line += " " + key + "=" + value;
  calls_.push_back(std::move(line));
}

void ScriptedAdvertisingService::Initialize(std::string gameId, bool testMode) {
  calls_.push_back("Initialize " + gameId + " test=" + (testMode ? "1" : "0"));
}

bool ScriptedAdvertisingService::IsReady(const std::string& placement) {
  calls_.push_back("IsReady " + placement);
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.ready;
}

std::shared_ptr<PlacementContent> ScriptedAdvertisingService::GetPlacementContent(const std::string& placement) {
  calls_.push_back("GetPlacementContent " + placement);
  auto it = placements_.find(placement);
  if (it == placements_.end() || it->second.content == ScriptedContent::None) return nullptr;
  return std::make_shared<Content>(*this, placement, it->second.content == ScriptedContent::Showable);
}

void ScriptedAdvertisingService::StartShow(const std::string& placement, bool showable, ShowCallback onFinished) {
  calls_.push_back("Show " + placement);
  // The callback is dropped uncalled here; a show started through Advertising then ends as Failed
  // at its timeout.
  if (!showable) {
    Debug::LogWarning("Ads (scripted): '" + placement + "' holds no advertisement to show; no result follows");
    return;
  }
  // Looked up at the show, so a test may script the result after handing out the content.
  const Placement& p = placements_[placement];
  if (p.delayFrames == 0) {
    Complete(std::move(onFinished), p.result);
    return;
  }
  pending_.push_back({std::move(onFinished), p.result, p.delayFrames});
}

void ScriptedAdvertisingService::Poll(World&) {
  if (pending_.empty()) return;
  // A callback may show again; that show waits for its own frames.
  std::vector<Pending> current;
  current.swap(pending_);
  std::vector<Pending> waiting;
  for (Pending& p : current) {
    // With a delay of 2, the first Poll after the show takes framesLeft to 1 and keeps it waiting,
    // and the second takes it to 0 and completes it.
    if (--p.framesLeft > 0) {
      waiting.push_back(std::move(p));
    } else {
      Complete(std::move(p.onFinished), p.result);
    }
  }
  // Shows queued by the callbacks above go behind those still waiting, which keeps the list in the
  // order the shows were made.
  waiting.insert(waiting.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
  pending_ = std::move(waiting);
}

void ScriptedAdvertisingService::SetBannerPosition(BannerPosition position) {
  calls_.push_back("SetBannerPosition " + Name(position));
}

void ScriptedAdvertisingService::LoadBanner() {
  calls_.push_back("LoadBanner");
  // A repeated call neither restarts the count of a load under way nor reloads a loaded banner.
  if (bannerLoading_ || bannerLoaded_) return;
  bannerLoading_ = true;
  bannerPollsLeft_ = bannerLoadPolls_;
}

bool ScriptedAdvertisingService::isBannerLoaded() {
  calls_.push_back("isBannerLoaded");
  if (bannerLoading_) {
    // With bannerLoadPolls_ at 2 the queries answer false, false, true; with 0 the first query
    // already answers true. The count was copied in LoadBanner, so changing the setting affects
    // only the next load.
    if (bannerPollsLeft_ > 0) {
      --bannerPollsLeft_;
    } else {
      bannerLoading_ = false;
      bannerLoaded_ = true;
    }
  }
  return bannerLoaded_;
}

void ScriptedAdvertisingService::ShowBanner(const std::string& placement) { calls_.push_back("ShowBanner " + placement); }

void ScriptedAdvertisingService::HideBanner(bool destroy) {
  calls_.push_back(std::string("HideBanner destroy=") + (destroy ? "1" : "0"));
  // A plain hide keeps the load state; after a destroy, isBannerLoaded answers false until
  // LoadBanner is called again.
  if (destroy) {
    bannerLoading_ = false;
    bannerLoaded_ = false;
  }
}

bool ScriptedAdvertisingService::IsBannerReady(const std::string& placement) {
  calls_.push_back("IsBannerReady " + placement);
  auto it = bannerReady_.find(placement);
  // Scripted separately from the load state: a banner can be ready here without being loaded, and
  // a placement never scripted is not ready.
  return it != bannerReady_.end() && it->second;
}

}  // namespace engine
