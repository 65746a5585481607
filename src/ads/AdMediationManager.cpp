/*
 * Carries the game's advertisement requests to the advertising service and turns each show's
 * result into a notification. Start passes on the consent and initializes the service, once per
 * world. A show announces itself, stops game time and hands its content to the Advertising system;
 * the result comes back through a finish handler, which restarts time and starts a routine that
 * raises the outcome at the end of the frame. Banners take a path of their own: they are loaded,
 * polled for and shown without touching the time scale.
 */
#include "ads/AdMediationManager.h"

#include <string>

#include "platform/ads/Advertising.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"
#include "platform/world/WorldSystem.h"

namespace engine {

namespace {
// Remembers, for the whole game, that a link has started the service: a second
// manager's link must not start it again.
class AdServiceStart final : public WorldSystem {
 public:
  explicit AdServiceStart(World&) {}
  bool started = false;
};
}  // namespace

AdvertisingService& AdMediationManager::service() { return world().GetSystem<Advertising>().service(); }

void AdMediationManager::Start() {
  auto& start = world().GetSystem<AdServiceStart>();
  if (start.started) {
    Debug::Log("AdMediationManager on " + name() + ": the advertising service was already started; not again");
    return;
  }
  // Set before the service is called, so the flag already stands for any other link whose Start
  // runs later.
  start.started = true;
  // Consent goes first, so that the service already holds it when Initialize runs.
  SetConsentMetaData();
  InitializeAds();
}

void AdMediationManager::SetConsentMetaData() {
  // Written by the consent dialog; anything but 1 is no consent.
  consentGiven = world().prefs().GetInt("GdprAccepted", 0) == 1;
  // The same answer goes out under two categories, as the text "true" or "false". With no stored
  // answer GetInt falls back to 0, which sends "false" to both.
  MetaData gdpr("gdpr");
  MetaData privacy("privacy");
  const std::string value = consentGiven ? "true" : "false";
  gdpr.Set("consent", value);
  privacy.Set("consent", value);
  service().SetMetaData(gdpr);
  service().SetMetaData(privacy);
}

void AdMediationManager::InitializeAds() { service().Initialize(settings.gameId, settings.testMode); }

bool AdMediationManager::HasInterstitial() { return ProviderHasInterstitial(); }
bool AdMediationManager::HasInsentivised() { return ProviderHasInsentivised(); }
bool AdMediationManager::HasBanner() { return ProviderHasBanner(); }

bool AdMediationManager::ProviderHasInterstitial() { return service().IsReady(interstitialPlacementId); }
bool AdMediationManager::ProviderHasInsentivised() { return service().IsReady(rewardedPlacementId); }
// Banners have a readiness query of their own; the other two kinds share IsReady and differ only
// by placement.
bool AdMediationManager::ProviderHasBanner() { return service().IsBannerReady(bannerPlacementId); }

// The showing notification is raised before the content is looked up, so subscribers hear it even
// when there is nothing to show, and an end notification still follows. Once the time scale is 0,
// OnInterstitialFinished is what sets it back, so an early return added here must go through it.
void AdMediationManager::ShowInterstitial() {
  MyAdShowingInterstitial.Raise();
  world().time().SetTimeScale(0.0f);
  std::shared_ptr<PlacementContent> content = service().GetPlacementContent(interstitialPlacementId);
  if (!content || !content->isShowAdContent()) {
    // No result would ever come and the game would stay frozen: end it as a failed show.
    Debug::LogWarning("AdMediationManager: '" + interstitialPlacementId + "' has nothing to show; counted as failed");
    OnInterstitialFinished(ShowResult::Failed);
    return;
  }
  // The callback can run long after this method has returned, so it holds a Ref and tests it
  // instead of capturing a bare this.
  Ref<AdMediationManager> self(this);
  world().GetSystem<Advertising>().Show(*content, interstitialPlacementId, settings.showTimeoutSeconds,
                                        [self](ShowResult result) {
                                          if (AdMediationManager* link = self.get()) link->OnInterstitialFinished(result);
                                        });
}

// Takes the same steps as ShowInterstitial, but its result matters: OnRewardedFinished tells
// finished, skipped and failed apart.
void AdMediationManager::ShowInsetivised() {
  MyAdShowingRewarded.Raise();
  world().time().SetTimeScale(0.0f);
  std::shared_ptr<PlacementContent> content = service().GetPlacementContent(rewardedPlacementId);
  if (!content || !content->isShowAdContent()) {
    Debug::LogWarning("AdMediationManager: '" + rewardedPlacementId + "' has nothing to show; counted as failed");
    OnRewardedFinished(ShowResult::Failed);
    return;
  }
  Ref<AdMediationManager> self(this);
  world().GetSystem<Advertising>().Show(*content, rewardedPlacementId, settings.showTimeoutSeconds,
                                        [self](ShowResult result) {
                                          if (AdMediationManager* link = self.get()) link->OnRewardedFinished(result);
                                        });
}

// The result is ignored on purpose of the signature: finished, skipped and failed shows all lead
// to the same notification.
void AdMediationManager::OnInterstitialFinished(ShowResult) {
  world().time().SetTimeScale(1.0f);
  StartRoutine(RaiseInterstitialShownRoutine(), "RaiseInterstitialShownRoutine");
}

// Starts exactly one of three routines per result. Time is restored first, so the scale is back at
// 1 before a subscriber hears the outcome.
void AdMediationManager::OnRewardedFinished(ShowResult result) {
  world().time().SetTimeScale(1.0f);
  switch (result) {
    case ShowResult::Finished:
      StartRoutine(RaiseRewardedShownRoutine(), "RaiseRewardedShownRoutine");
      return;
    case ShowResult::Skipped:
      StartRoutine(RaiseRewardedSkippedRoutine(), "RaiseRewardedSkippedRoutine");
      return;
    // Leaves the switch to reach the failure routine below, which unknown values share.
    case ShowResult::Failed:
      break;
    default:
      // The caller waits for exactly one result; an unknown one must not leave it hanging.
      Debug::LogWarning("AdMediationManager: unknown rewarded result " + std::to_string(static_cast<int>(result)) +
                        "; counted as failed");
      break;
  }
  StartRoutine(RaiseRewardedFailedRoutine(), "RaiseRewardedFailedRoutine");
}

void AdMediationManager::ShowBanner() {
  service().SetBannerPosition(BannerPosition::BottomCenter);
  service().LoadBanner();
  // Loading may take a while, so showing is left to a routine and this call returns at once.
  StartRoutine(ShowBannerWhenLoadedRoutine(), "ShowBannerWhenLoadedRoutine");
}

void AdMediationManager::HideBanner() { service().HideBanner(false); }
void AdMediationManager::SetBannerTop() { service().SetBannerPosition(BannerPosition::TopCenter); }
void AdMediationManager::SetBannerBottom() { service().SetBannerPosition(BannerPosition::BottomCenter); }
void AdMediationManager::FetchNewRewardedAd() {}
void AdMediationManager::FetchNewInterstitialAd() {}

Routine AdMediationManager::RaiseInterstitialShownRoutine() {
  co_await WaitForEndOfFrame();
  MyAdInterstitialShownSuccessfully.Raise();
}

Routine AdMediationManager::RaiseRewardedShownRoutine() {
  co_await WaitForEndOfFrame();
  MyAdRewardedShownSuccessfully.Raise();
}

Routine AdMediationManager::RaiseRewardedSkippedRoutine() {
  co_await WaitForEndOfFrame();
  MyAdRewardedShowSkipped.Raise();
}

Routine AdMediationManager::RaiseRewardedFailedRoutine() {
  co_await WaitForEndOfFrame();
  MyAdRewardedShowFailure.Raise();
}

// Checks before it waits: a banner that is already loaded is shown without delay, otherwise the
// service is asked again every three seconds.
Routine AdMediationManager::ShowBannerWhenLoadedRoutine() {
  while (!service().isBannerLoaded()) co_await WaitForSeconds(3.0f);
  service().ShowBanner(bannerPlacementId);
}

}  // namespace engine
