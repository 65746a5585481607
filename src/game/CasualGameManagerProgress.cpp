#include "game/CasualGameManager.h"

#include "platform/storage/KeyValueStore.h"
#include "platform/core/Screen.h"
#include "platform/world/World.h"

namespace engine {

namespace {
bool GetBool(const KeyValueStore& store, const char* key, bool defaultValue) {
  return store.GetInt(key, defaultValue ? 1 : 0) != 0;
}
}  // namespace

void CasualGameManager::LoadProgress() {
  const KeyValueStore& store = world().prefs();
  sfxMuted = GetBool(store, "sfxMuted", false);
  musicMuted = GetBool(store, "musicMuted", false);
  hd = GetBool(store, "HD", true);
  gdprAccepted = GetBool(store, "GdprAccepted", false);
  hasRated = GetBool(store, "HasRated", false);
  timesResumed = store.GetInt("TimesResumed", 0);
  ownedVehicles = store.GetInt("OwnedVehicles", 1);
  turnSensitivity = store.GetFloat("TurnSensitivity", 0.5f);
  musicVolume = store.GetFloat("MusicVolume", 1.0f);
  effectsVolume = store.GetFloat("EffectsVolume", 1.0f);
  selectedVehicle = store.GetInt("SelectedVehicle", 0);
  selectedPlayerTier = store.GetInt("SelectedPlayerTier", 0);
  gameLevel = store.GetInt("GameLevel", 0);
  score = static_cast<float>(store.GetInt("Score", 0));
  infiniteHighScore = store.GetInt("InfiniteHighScore", 0);
  timesPlayed = store.GetInt("TimesPlayed", 0);
  timesSaved = store.GetInt("TimesSaved", 0);
  if (selectedVehicle > static_cast<int>(vehicleModels.size()) - 1) selectedVehicle = 0;
  RefreshSettingsUI();
}

void CasualGameManager::SetDefaultQualityForScreen() {
  KeyValueStore& store = world().prefs();
  // Measured on the native size, like the resolution factor, so a later manager decides alike.
  if (!store.HasKey("HD") && world().screen().nativeHeight() > 1280) store.SetInt("HD", 0);
}

// Saving and the settings controls are empty until they are built.
void CasualGameManager::SaveProgress() {}
void CasualGameManager::RefreshSettingsUI() {}
void CasualGameManager::SfxMutedClicked(bool) {}
void CasualGameManager::MusicMutedClicked(bool) {}
void CasualGameManager::HDClicked(bool) {}
void CasualGameManager::ChangeMusicVolume() {}
void CasualGameManager::ChangeEffectsVolume() {}
void CasualGameManager::ChangeSensitivity() {}
void CasualGameManager::ResetSensitivity() {}
void CasualGameManager::ResetGame() {}
std::string CasualGameManager::PrintValues(const std::vector<int>&) { return {}; }

Routine CasualGameManager::MusicLoopRoutine() { co_return; }

}  // namespace engine
