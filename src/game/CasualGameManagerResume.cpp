#include "game/CasualGameManager.h"

// Empty until the resume offer and the advertising hooks are built.

namespace engine {

void CasualGameManager::EnableVideoResumePopup() {}
void CasualGameManager::ResumeWithVideo() {}
void CasualGameManager::SkipResumeWithVideo() {}
void CasualGameManager::ResumeNotSuccessfull() {}
void CasualGameManager::ResumeSuccessfullyShown() {}
void CasualGameManager::ResumeLevel() {}
void CasualGameManager::ShowInterstitial(bool) {}
void CasualGameManager::InterstitialSuccessfullyShown() {}
void CasualGameManager::ShowingInterstitialAd() {}
void CasualGameManager::ShowingRewardedAd() {}
void CasualGameManager::UpdateAdPacing() {}

Routine CasualGameManager::ResumeCountdownRoutine(int) { co_return; }
Routine CasualGameManager::ShowBannerDelayedRoutine() { co_return; }

}  // namespace engine
