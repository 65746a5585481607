#include "game/CasualGameManager.h"

#include "platform/device/Device.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"

namespace engine {

namespace {
constexpr const char* kOwnStorePage = "market://details?id=com.Tellmark.Velloway";
}  // namespace

void CasualGameManager::GDPRClicked() {
  if (Present(gdprPopup, "gdprPopup")) gdprPopup->SetActive(true);
}

void CasualGameManager::GdprShowMoreInfo() {
  if (Present(gdprInfoPanel, "gdprInfoPanel")) gdprInfoPanel->SetActive(true);
}

void CasualGameManager::UpdateGDPR(bool accepted) {
  gdprAccepted = accepted;
  if (Present(gdprPopup, "gdprPopup")) gdprPopup->SetActive(false);
  if (Present(gdprInfoPanel, "gdprInfoPanel")) gdprInfoPanel->SetActive(false);
  // The advertising link reads it at the next start; the running service keeps its answer.
  world().prefs().SetInt("GdprAccepted", accepted ? 1 : 0);
  RefreshSettingsUI();
  SaveProgress();
}

void CasualGameManager::OpenPrivacyPolicy() {
  if (privacyPolicyUrl.empty()) {
    Debug::LogWarning("OpenPrivacyPolicy: no privacy-policy address is set");
    return;
  }
  world().GetSystem<Device>().OpenURL(privacyPolicyUrl);
}

void CasualGameManager::ShowRatePopUp() {
  if (Present(ratePopup, "ratePopup")) ratePopup->SetActive(true);
}

void CasualGameManager::RateGame() {
  // hasRated stays as it is: the prompt comes again at its next count.
  CloseRatePopUp();
  world().GetSystem<Device>().OpenURL(kOwnStorePage);
  SaveProgress();
}

void CasualGameManager::CloseRatePopUp() {
  rateRequestPending = false;
  if (Present(ratePopup, "ratePopup")) ratePopup->SetActive(false);
}

}  // namespace engine
