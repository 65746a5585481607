#include "game/CasualGameManager.h"

#include <climits>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

namespace {
constexpr int kCountdownSteps = 120;
// A fixed step per wait, whatever the number of steps.
constexpr float kCountdownFillStep = 0.008333334f;
}  // namespace

void CasualGameManager::SetListenerVolume(float volume) { world().GetSystem<AudioListener>().SetVolume(volume); }

bool CasualGameManager::TakeRewardedResult() {
  const int askedBy = rewardedVideoRun_;
  rewardedVideoRun_ = kNoRewardedVideo;
  // No video awaited: advertising off, the countdown or a control of the offer.
  if (askedBy == kNoRewardedVideo) return true;
  // A crash leaves levelRunning set; only the back key or the end of the run clears it.
  if (askedBy == runNumber_ && levelRunning) return true;
  Debug::Log("CasualGameManager: a rewarded video result came after its run was left; only the sound comes back");
  return false;
}

void CasualGameManager::EnableVideoResumePopup() {
  if (resumeOfferCanvas) {
    resumeOfferCanvas->SetEnabled(true);
  } else {
    Debug::LogWarning("CasualGameManager: no resumeOfferCanvas set; the offer runs unseen");
  }
  if (resumeCountdownImage) resumeCountdownImage->SetFillAmount(1.0f);
  StartRoutine(ResumeCountdownRoutine(kCountdownSteps), "ResumeCountdownRoutine");
}

void CasualGameManager::ResumeWithVideo() {
  if (resumeOfferCanvas) resumeOfferCanvas->SetEnabled(false);
  StopRoutine("ResumeCountdownRoutine");
  resumedWithVideo = true;
  if (resumeCountdownImage) resumeCountdownImage->SetFillAmount(1.0f);
  if (!adsEnabled) {
    ResumeSuccessfullyShown();
    return;
  }
  SetListenerVolume(0.0f);
  if (!adManager) {
    // No link, no result: end the run as a failed video rather than wait muted for ever.
    Debug::LogWarning("CasualGameManager: no advertising link; the rewarded video counts as failed");
    SkipResumeWithVideo();
    return;
  }
  rewardedVideoRun_ = runNumber_;
  adManager->ShowInsetivised();
}

void CasualGameManager::ResumeSuccessfullyShown() {
  SetListenerVolume(1.0f);
  if (!TakeRewardedResult()) return;
  if (timesResumed < INT_MAX) timesResumed += 1;
  UpdateAdPacing();
  runsSinceInterstitial -= 2;
  if (runsSinceInterstitial < 0) runsSinceInterstitial = 0;
  SaveProgress();
  ResumeLevel();
}

void CasualGameManager::ResumeLevel() {
  // The seeds, generators and run counters stay as they are: the same road goes on.
  shields = maxShields;
  resumedRun = true;
  ShowTapToStart();
  BeginRun();
}

void CasualGameManager::SkipResumeWithVideo() {
  SetListenerVolume(1.0f);
  if (!TakeRewardedResult()) return;
  if (resumeOfferCanvas) resumeOfferCanvas->SetEnabled(false);
  EndLevel(true);
}

void CasualGameManager::ResumeNotSuccessfull() {
  SetListenerVolume(1.0f);
  SkipResumeWithVideo();
}

void CasualGameManager::ShowInterstitial(bool continueAfter) {
  continueAfterInterstitial = continueAfter;
  SetListenerVolume(0.0f);
  if (adOverlay) adOverlay->SetActive(true);
  runsSinceInterstitial = 0;
  if (!adManager) {
    Debug::LogWarning("CasualGameManager: no advertising link; the interstitial ends at once");
    InterstitialSuccessfullyShown();
    return;
  }
  adManager->ShowInterstitial();
}

void CasualGameManager::InterstitialSuccessfullyShown() {
  SetListenerVolume(1.0f);
  if (adOverlay) adOverlay->SetActive(false);
  UpdateAdPacing();
  if (continueAfterInterstitial) {
    ContinueToNextLevel();
  } else {
    EnableMainMenu();
  }
}

void CasualGameManager::ShowingInterstitialAd() {}

void CasualGameManager::ShowingRewardedAd() {}

void CasualGameManager::UpdateAdPacing() {
  adsWatchedCounter += 1;
  // Every second advertisement lengthens the interval, up to 5.
  if (adsWatchedCounter >= 2 && interstitialInterval <= 4) {
    adsWatchedCounter = 0;
    interstitialInterval += 1;
  }
}

Routine CasualGameManager::ResumeCountdownRoutine(int steps) {
  int remaining = steps;
  while (remaining > 0) {
    // At least one frame each, so the countdown lasts at least `steps` frames.
    co_await WaitForSeconds(0.01f);
    if (resumeCountdownImage) resumeCountdownImage->SetFillAmount(resumeCountdownImage->fillAmount() - kCountdownFillStep);
    remaining -= 1;
  }
  // Closed meanwhile (accepted, declined, or the screens were reset): nothing left to do.
  // Without a canvas the offer counts as open, so the run still ends.
  if (!resumeOfferCanvas || resumeOfferCanvas->enabled()) {
    if (resumeOfferCanvas) resumeOfferCanvas->SetEnabled(false);
    SkipResumeWithVideo();
  }
}

Routine CasualGameManager::ShowBannerDelayedRoutine() {
  co_await WaitForSeconds(2.0f);
  if (adManager) {
    adManager->ShowBanner();
  } else {
    Debug::LogWarning("CasualGameManager: no advertising link; no banner is shown");
  }
}

}  // namespace engine
