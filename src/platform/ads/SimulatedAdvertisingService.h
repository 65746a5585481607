#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdvertisingService.h"
#include "platform/time/Time.h"

namespace engine {

// The desktop's stand-in for the advertising platform: every placement becomes ready a
// while after Initialize, a shown advertisement finishes after a while, and a renderer can
// draw the overlay from the state below. All times are real time from the frame clock,
// unaffected by the time scale, which the game holds at 0 during a show.
class SimulatedAdvertisingService final : public AdvertisingService {
 public:
  float loadSeconds = 1.0f;
  float showSeconds = 5.0f;
  float bannerLoadSeconds = 1.0f;
  // A window's overlay: a show whose time is up waits for Close instead of finishing.
  bool waitForClose = false;

  explicit SimulatedAdvertisingService(const Time& clock);

  void SetMetaData(const MetaData& metaData) override;
  void Initialize(std::string gameId, bool testMode) override;
  bool IsReady(const std::string& placement) override;
  // Null until the placement is ready.
  std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placement) override;

  void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void LoadBanner() override;
  bool isBannerLoaded() override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner(bool destroy) override;
  bool IsBannerReady(const std::string& placement) override;

  // Ends a show whose time is up, with Finished; reports refused shows as Failed.
  void Poll(World& world) override;

  // --- the overlay
  bool showing() const { return show_.has_value(); }
  // Empty when nothing is showing.
  const std::string& showingPlacement() const;
  float remainingSeconds() const;
  // The overlay's buttons, taking effect at the next frame start: Skip ends the show as
  // skipped; Close ends a show whose time is up as finished (before that, as skipped).
  // Nothing showing: nothing happens.
  void Skip();
  void Close();
  bool bannerShowing() const { return bannerShowing_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  const std::string& bannerPlacement() const { return bannerPlacement_; }

 private:
  class Content;
  struct ActiveShow {
    std::string placement;
    ShowCallback onFinished;
    float endsAt = 0.0f;
    std::optional<ShowResult> endWith;  // set by the overlay's buttons
  };

  bool Elapsed(float since, float seconds) const;
  void StartShow(const std::string& placement, ShowCallback onFinished);

  const Time& clock_;
  bool initialized_ = false;
  float initializedAt_ = 0.0f;
  std::optional<ActiveShow> show_;
  std::vector<ShowCallback> refused_;
  bool bannerLoading_ = false;
  float bannerLoadStartedAt_ = 0.0f;
  bool bannerShowing_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  std::string bannerPlacement_;
  // Content handed out may outlive the service; it checks this before calling back.
  std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine
