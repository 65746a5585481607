#pragma once

#include <string>

#include "ads/AdSettings.h"
#include "platform/ads/AdvertisingService.h"
#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace engine {

using AdEventHandler = Event;

// The one link between the game and the advertising service. It sits on the game
// manager's object, hands the stored consent to the service and starts it before its
// first frame, and reports every show through the static notifications below, always
// one frame end after the service's report so no subscriber runs inside its callback.
class AdMediationManager : public Behaviour {
  ENGINE_COMPONENT(AdMediationManager, Behaviour)

 public:
  // --- notifications, in the order the game declares them
  static inline AdEventHandler MyAdShowingInterstitial;
  static inline AdEventHandler MyAdInterstitialShownSuccessfully;
  // Declared and heard, never raised: a failed interstitial ends like any other.
  static inline AdEventHandler MyAdInterstitialShowFailure;
  static inline AdEventHandler MyAdShowingRewarded;
  static inline AdEventHandler MyAdRewardedShownSuccessfully;
  static inline AdEventHandler MyAdRewardedShowSkipped;
  static inline AdEventHandler MyAdRewardedShowFailure;

  // --- set by the scene or the build
  FIELD(Setting, AdSettings, settings);
  FIELD(Setting, std::string, interstitialPlacementId) = "video";
  FIELD(Setting, std::string, rewardedPlacementId) = "rewardedVideo";
  FIELD(Setting, std::string, bannerPlacementId) = "bannerPlacement";

  // --- state
  // The stored consent, read before the first frame.
  FIELD(State, bool, consentGiven) = false;

  // --- engine hooks
  void Start() override;

  // --- operations
  bool HasInterstitial();
  bool HasInsentivised();
  bool HasBanner();
  // Both hold the time scale at 0 until the service reports the result, or until the show
  // has gone settings.showTimeoutSeconds without one and ends as failed.
  void ShowInterstitial();
  void ShowInsetivised();
  void ShowBanner();
  void HideBanner();
  void SetBannerTop();
  void SetBannerBottom();
  void FetchNewRewardedAd();
  void FetchNewInterstitialAd();

 private:
  AdvertisingService& service();
  bool ProviderHasInterstitial();
  bool ProviderHasInsentivised();
  bool ProviderHasBanner();
  void SetConsentMetaData();
  void InitializeAds();
  void OnInterstitialFinished(ShowResult result);
  void OnRewardedFinished(ShowResult result);

  // --- timed routines
  Routine RaiseInterstitialShownRoutine();
  Routine RaiseRewardedShownRoutine();
  Routine RaiseRewardedSkippedRoutine();
  Routine RaiseRewardedFailedRoutine();
  Routine ShowBannerWhenLoadedRoutine();
};

}  // namespace engine
