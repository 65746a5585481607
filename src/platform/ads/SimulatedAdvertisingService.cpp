/*
 * Imitates an advertising platform using only the unscaled clock, so a time scale of 0 does not
 * stop it. Initialize and LoadBanner note a start time, and readiness is worked out from it at
 * each query. One show at a time occupies show_; a request that cannot run goes to refused_
 * instead. Results leave only through Poll: Skip and Close merely mark how the show ends.
 */
#include "platform/ads/SimulatedAdvertisingService.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {
// Frame times that add up to a wait exactly must not lose a frame to rounding.
constexpr float kTimeSlack = 1e-5f;
// showingPlacement returns a reference, so its answer for no show must be an object that outlives
// the call.
const std::string kNone;

// Negative, NaN and infinite settings all count as 0, so an infinite wait is over at once rather
// than never.
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

class SimulatedAdvertisingService::Content final : public PlacementContent {
 public:
  Content(SimulatedAdvertisingService& service, std::string placement)
      : service_(&service), life_(service.life_), placement_(std::move(placement)) {}

  bool isShowAdContent() const override { return true; }
  void Show(ShowCallback onFinished) override {
    if (life_.expired()) {
      Debug::LogWarning("Ads (simulated): content of '" + placement_ + "' shown after its service was gone");
      return;
    }
    service_->StartShow(placement_, std::move(onFinished));
  }

 private:
  SimulatedAdvertisingService* service_;
  // Tied to the service's life_, so content kept after the service is destroyed logs a warning
  // instead of following a dangling pointer.
  std::weak_ptr<const char> life_;
  std::string placement_;
};

SimulatedAdvertisingService::SimulatedAdvertisingService(const Time& clock) : clock_(clock) {}

bool SimulatedAdvertisingService::Elapsed(float since, float seconds) const {
  // For a start at 10 and a wait of 2, a clock reading of 11.999995 already counts: with the slack
  // it is just past 12.
  return clock_.unscaledTime() + kTimeSlack >= since + NonNegative(seconds);
}

void SimulatedAdvertisingService::SetMetaData(const MetaData& metaData) {
  std::string line = "Ads (simulated): metadata " + metaData.category;
  for (const auto& [key, value] : metaData.values) line += " " + key + "=" + value;
  Debug::Log(line);
}

void SimulatedAdvertisingService::Initialize(std::string gameId, bool testMode) {
  // Keeps the first start time, so a repeated call does not make ready placements wait again.
  if (initialized_) return;
  initialized_ = true;
  initializedAt_ = clock_.unscaledTime();
  Debug::Log("Ads (simulated): initialised for game " + gameId + (testMode ? " in test mode" : ""));
}

bool SimulatedAdvertisingService::IsReady(const std::string& placement) {
  return initialized_ && !placement.empty() && Elapsed(initializedAt_, loadSeconds);
}

std::shared_ptr<PlacementContent> SimulatedAdvertisingService::GetPlacementContent(const std::string& placement) {
  if (!IsReady(placement)) return nullptr;
  return std::make_shared<Content>(*this, placement);
}

void SimulatedAdvertisingService::StartShow(const std::string& placement, ShowCallback onFinished) {
  // Refusals come at the next frame, never inside Show, as from the real platform.
  if (show_) {
    Debug::LogWarning("Ads (simulated): '" + placement + "' asked for while '" + show_->placement + "' is showing");
    refused_.push_back(std::move(onFinished));
    return;
  }
  if (!IsReady(placement)) {
    Debug::LogWarning("Ads (simulated): '" + placement + "' is not ready");
    refused_.push_back(std::move(onFinished));
    return;
  }
  // The end time is fixed here; changing showSeconds later does not affect the running show.
  show_ = ActiveShow{placement, std::move(onFinished), clock_.unscaledTime() + NonNegative(showSeconds), std::nullopt};
}

void SimulatedAdvertisingService::Poll(World&) {
  if (!refused_.empty()) {
    std::vector<ShowCallback> refused;
    // Emptied before the callbacks run: one that asks for a show and is refused again lands in
    // refused_ for the next Poll, not in the list being walked.
    refused.swap(refused_);
    for (auto& onFinished : refused) Complete(std::move(onFinished), ShowResult::Failed);
  }
  // With waitForClose set, running out of time is not enough, and the show stays until Skip or
  // Close has set endWith.
  if (show_ && (show_->endWith || (!waitForClose && clock_.unscaledTime() + kTimeSlack >= show_->endsAt))) {
    ShowCallback onFinished = std::move(show_->onFinished);
    const ShowResult result = show_->endWith.value_or(ShowResult::Finished);
    // Cleared before the callback, which may start the next show at once; otherwise that show
    // would be refused as overlapping.
    show_.reset();
    Complete(std::move(onFinished), result);
  }
}

// The result is handed over at the next frame start, as a show that runs out is.
void SimulatedAdvertisingService::Skip() {
  if (show_) show_->endWith = ShowResult::Skipped;
}

void SimulatedAdvertisingService::Close() {
  if (!show_) return;
  // For a show of 5 seconds, closing after 3 gives Skipped and closing after 5 gives Finished. A
  // later Skip or Close before the next Poll replaces the mark.
  const bool watched = clock_.unscaledTime() + kTimeSlack >= show_->endsAt;
  show_->endWith = watched ? ShowResult::Finished : ShowResult::Skipped;
}

const std::string& SimulatedAdvertisingService::showingPlacement() const { return show_ ? show_->placement : kNone; }

float SimulatedAdvertisingService::remainingSeconds() const {
  // Clamped because a show waiting to be closed can stay past its end time.
  return show_ ? Mathf::Max(0.0f, show_->endsAt - clock_.unscaledTime()) : 0.0f;
}

void SimulatedAdvertisingService::LoadBanner() {
  // The flag means that a load was started and stays true once it is done, so a repeated call does
  // not restart the wait.
  if (bannerLoading_) return;
  bannerLoading_ = true;
  bannerLoadStartedAt_ = clock_.unscaledTime();
}

bool SimulatedAdvertisingService::isBannerLoaded() {
  return bannerLoading_ && Elapsed(bannerLoadStartedAt_, bannerLoadSeconds);
}

void SimulatedAdvertisingService::ShowBanner(const std::string& placement) {
  if (!isBannerLoaded()) {
    Debug::LogWarning("Ads (simulated): banner '" + placement + "' shown before it loaded");
    return;
  }
  bannerShowing_ = true;
  bannerPlacement_ = placement;
}

void SimulatedAdvertisingService::HideBanner(bool destroy) {
  bannerShowing_ = false;
  // Destroying forgets the load, so the banner needs LoadBanner and the full wait again; a plain
  // hide lets it be shown again at once.
  if (destroy) bannerLoading_ = false;
}

bool SimulatedAdvertisingService::IsBannerReady(const std::string& placement) {
  // All placements share the one banner load; the name only has to be non-empty.
  return !placement.empty() && isBannerLoaded();
}

}  // namespace engine
