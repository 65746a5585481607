/*
 * Switches the display over to the video screen and back. VideoCanvas puts up the canvas and the
 * video camera, then leaves the rest to two independent routines: one waits for the player to be
 * prepared, the other for a fixed delay. The two camera methods mirror each other, so a screen
 * that took one must be left through the other.
 */
#include "game/CasualGameManager.h"

#include "platform/device/Device.h"
#include "platform/world/World.h"

namespace engine {

namespace {
constexpr const char* kPromotedStorePage = "market://details?id=com.Tellmark.Dustmoor";
}  // namespace

void CasualGameManager::VideoCanvas() {
  CloseAllCanvases();
  UseVideoCamera();
  if (Present(menuPanel, "menuPanel")) menuPanel->SetActive(false);
  if (Present(videoCanvas, "videoCanvas")) videoCanvas->SetEnabled(true);
  StartRoutine(WaitVideoPreparedRoutine(), "WaitVideoPreparedRoutine");
  StartRoutine(DelayVideoCloseRoutine(), "DelayVideoCloseRoutine");
  // Preparing and playing on enable are the player's own settings.
  if (Present(promoVideoPlayer, "promoVideoPlayer")) promoVideoPlayer->SetEnabled(true);
}

void CasualGameManager::TellmarkVideoClicked() {
  // Runs before the page opens, so a player who comes back from the store does not return to the
  // video.
  EnableMainMenu();
  world().GetSystem<Device>().OpenURL(kPromotedStorePage);
}

void CasualGameManager::UseVideoCamera() {
  // The old camera goes off before the new one comes on, so the swap itself never has both active.
  if (Present(gameCamera, "gameCamera")) gameCamera->gameObject()->SetActive(false);
  if (Present(videoCamera, "videoCamera")) videoCamera->gameObject()->SetActive(true);
}

void CasualGameManager::UseGameCamera() {
  if (Present(videoCamera, "videoCamera")) videoCamera->gameObject()->SetActive(false);
  if (Present(gameCamera, "gameCamera")) gameCamera->gameObject()->SetActive(true);
}

bool CasualGameManager::IsPackageInstalled(std::string packageName) {
  // Compares whole names exactly: a package that merely starts with packageName does not count.
  for (const std::string& installed : world().GetSystem<Device>().InstalledPackages()) {
    if (installed == packageName) return true;
  }
  return false;
}

// Neither routine is stopped when the screen is left: a later showing finds them finished.
Routine CasualGameManager::WaitVideoPreparedRoutine() {
  if (Present(videoLoadingIndicator, "videoLoadingIndicator")) videoLoadingIndicator->SetActive(true);
  // A missing player ends the wait too; otherwise the loading indicator would stay on for good.
  co_await WaitUntil([this] { return !promoVideoPlayer || promoVideoPlayer->isPrepared(); });
  if (videoLoadingIndicator) videoLoadingIndicator->SetActive(false);
}

Routine CasualGameManager::DelayVideoCloseRoutine() {
  if (Present(videoCloseButton, "videoCloseButton")) videoCloseButton->SetActive(false);
  // For this one second the video cannot be closed with the button, whether or not it has loaded.
  co_await WaitForSeconds(1.0f);
  if (videoCloseButton) videoCloseButton->SetActive(true);
}

}  // namespace engine
