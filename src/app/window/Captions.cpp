/*
 * Gives the game's controls their text by looking up the control's object name in a fixed table.
 * WindowGame hands GameCaption to the UI renderer as its caption function. Names must match whole
 * and in case, so a renamed control loses its caption until its key here is changed too.
 */
#include <map>
#include <string>

#include "app/window/WindowGame.h"
#include "platform/scene/GameObject.h"

namespace engine {

std::string GameCaption(const GameObject& control) {
  // Static, so the table is built at the first call and later calls only search it.
  static const std::map<std::string, std::string, std::less<>> captions = {
      {"PlayButton", "Play"},
      {"VehiclesButton", "Vehicles"},
      {"SettingsButton", "Settings"},
      {"MissionsButton", "Missions"},
      {"StoreButton", "Store"},
      {"InfoButton", "?"},
      {"GdprButton", "Privacy"},
      {"CareerButton", "Career"},
      {"InfiniteButton", "Endless"},
      {"ModeBackButton", "Back"},
      {"SelectVehicleButton", "Select"},
      {"NextVehicleButton", ">"},
      {"PreviousVehicleButton", "<"},
      {"StoreBackButton", "Back"},
      {"LockedOkButton", "OK"},
      {"NextLevelButton", "Next level"},
      {"CompleteMenuButton", "Menu"},
      {"RetryButton", "Retry"},
      {"GameOverMenuButton", "Menu"},
      {"InfoCloseButton", "Close"},
      {"SystemMessageOkButton", "OK"},
      {"ExitYesButton", "Quit"},
      {"ExitNoButton", "Stay"},
      {"RateButton", "Rate"},
      {"RateLaterButton", "Later"},
      {"GdprAcceptButton", "Yes"},
      {"GdprDeclineButton", "No"},
      {"GdprMoreInfoButton", "More info"},
      {"PrivacyPolicyButton", "Privacy policy"},
      {"GdprInfoBackButton", "Back"},
      {"MissionsBackButton", "Back"},
      {"StoreCloseButton", "Close"},
      {"GetDustmoorButton", "Get Dustmoor"},
      {"VideoCloseButton", "X"},
      {"ResumeWatchButton", "Watch video"},
      {"ResumeSkipButton", "No thanks"},
      {"ResetSensitivityButton", "Reset"},
      {"ResetGameButton", "Reset game"},
      {"SettingsCloseButton", "Close"},
      {"MusicToggle", "Music"},
      {"SfxToggle", "Sound effects"},
      {"QualityToggle", "HD"},
      {"SensitivitySlider", "Steering"},
      {"MusicVolumeSlider", "Music volume"},
      {"EffectsVolumeSlider", "Effects volume"},
  };
  auto it = captions.find(control.name());
  // An unlisted name gives an empty string, not an error: "RateButton" gives "Rate", while
  // "rateButton" gives no text.
  return it != captions.end() ? it->second : std::string();
}

}  // namespace engine
