/*
 * Carries the player's progress and settings between the manager's fields and the key-value store,
 * and handles the settings controls. Loading checks the type of each stored value, brings the
 * results into range and then shows them in the controls; saving goes the other way through one
 * list of keys, shared by the ordinary save and the one made on leaving the game. The flag
 * resetSinceSave_ chooses between those two: ResetGame sets it and SaveProgress clears it. The
 * mute and quality handlers save at once, whereas the slider handlers only set settingsDirty.
 */
#include "game/CasualGameManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"

namespace engine {

namespace {

// A value of the other type cannot come from the game: the store was edited or damaged.
void WrongType(const char* key, const char* type, const std::string& used) {
  Debug::LogWarning("CasualGameManager: stored " + std::string(key) + " is not " + type + "; using " + used);
}

// The type is tested before the read, so a key holding another type gives the default with a
// warning, while an absent key gives it without one. The stored entry itself is left as it is.
int ReadInt(const KeyValueStore& store, const char* key, int defaultValue) {
  if (store.HasKey(key) && !store.HasInt(key)) {
    WrongType(key, "an int", std::to_string(defaultValue));
    return defaultValue;
  }
  return store.GetInt(key, defaultValue);
}

float ReadFloat(const KeyValueStore& store, const char* key, float defaultValue) {
  if (store.HasKey(key) && !store.HasFloat(key)) {
    WrongType(key, "a float", std::to_string(defaultValue));
    return defaultValue;
  }
  return store.GetFloat(key, defaultValue);
}

// Flags are stored as ints, 1 or 0. Any other nonzero number also reads as true.
bool GetBool(const KeyValueStore& store, const char* key, bool defaultValue) {
  return ReadInt(store, key, defaultValue ? 1 : 0) != 0;
}

// Only logs; the caller replaces the value itself.
void Corrected(const char* key, const std::string& stored, const std::string& used) {
  Debug::LogWarning("CasualGameManager: stored " + std::string(key) + " " + stored + " is out of range; using " + used);
}

// A count below 0 cannot come from the game: the store was edited or damaged.
void CountAtLeast(int& value, int lowest, int defaultValue, const char* key) {
  // The replacement is the default, which may differ from the lowest allowed value: a stored
  // OwnedVehicles of -3 becomes 1, while a stored 0 passes and stays 0.
  if (value >= lowest) return;
  Corrected(key, std::to_string(value), std::to_string(defaultValue));
  value = defaultValue;
}

void VolumeInRange(float& volume, const char* key) {
  // NaN needs a test of its own, because both comparisons below are false for it and it would pass
  // as in range. Infinities are caught below and clamped like 1.7, which becomes 1.
  if (std::isnan(volume)) {
    Corrected(key, "NaN", "1");
    volume = 1.0f;
  } else if (volume < 0.0f || volume > 1.0f) {
    const float clamped = volume < 0.0f ? 0.0f : 1.0f;
    Corrected(key, std::to_string(volume), std::to_string(clamped));
    volume = clamped;
  }
}

}  // namespace

void CasualGameManager::LoadProgress() {
  const KeyValueStore& store = world().prefs();
  sfxMuted = GetBool(store, "sfxMuted", false);
  musicMuted = GetBool(store, "musicMuted", false);
  hd = GetBool(store, "HD", true);
  gdprAccepted = GetBool(store, "GdprAccepted", false);
  hasRated = GetBool(store, "HasRated", false);
  timesResumed = ReadInt(store, "TimesResumed", 0);
  ownedVehicles = ReadInt(store, "OwnedVehicles", 1);
  turnSensitivity = ReadFloat(store, "TurnSensitivity", 0.5f);
  musicVolume = ReadFloat(store, "MusicVolume", 1.0f);
  effectsVolume = ReadFloat(store, "EffectsVolume", 1.0f);
  selectedVehicle = ReadInt(store, "SelectedVehicle", 0);
  selectedPlayerTier = ReadInt(store, "SelectedPlayerTier", 0);
  gameLevel = ReadInt(store, "GameLevel", 0);
  score = static_cast<float>(ReadInt(store, "Score", 0));
  infiniteHighScore = ReadInt(store, "InfiniteHighScore", 0);
  timesPlayed = ReadInt(store, "TimesPlayed", 0);
  timesSaved = ReadInt(store, "TimesSaved", 0);
  // The range check comes before the controls are refreshed, since the sensitivity slider is given
  // the field as it stands.
  BringLoadedProgressIntoRange();
  RefreshSettingsUI();
}

void CasualGameManager::BringLoadedProgressIntoRange() {
  // With no models this is -1, so whatever was stored ends as 0.
  const int lastVehicle = static_cast<int>(vehicleModels.size()) - 1;
  if (selectedVehicle < 0 || selectedVehicle > lastVehicle) {
    // Above the list is the game's own rule (a scene with fewer models); below 0 is damage.
    if (selectedVehicle < 0) Corrected("SelectedVehicle", std::to_string(selectedVehicle), "0");
    selectedVehicle = 0;
  }
  const int lastTier = static_cast<int>(backgroundColors.size()) - 1;
  // An empty colour list gives a lastTier of -1, which switches the upper test off: a stored tier
  // 3 is then kept, whereas with three colours it goes back to 0.
  if (selectedPlayerTier < 0 || (lastTier >= 0 && selectedPlayerTier > lastTier)) {
    Corrected("SelectedPlayerTier", std::to_string(selectedPlayerTier), "0");
    selectedPlayerTier = 0;
  }
  CountAtLeast(timesResumed, 0, 0, "TimesResumed");
  CountAtLeast(ownedVehicles, 0, 1, "OwnedVehicles");
  CountAtLeast(gameLevel, 0, 0, "GameLevel");
  CountAtLeast(infiniteHighScore, 0, 0, "InfiniteHighScore");
  CountAtLeast(timesPlayed, 0, 0, "TimesPlayed");
  CountAtLeast(timesSaved, 0, 0, "TimesSaved");
  if (score < 0.0f) {
    Corrected("Score", std::to_string(static_cast<int>(score)), "0");
    score = 0.0f;
  }
  VolumeInRange(musicVolume, "MusicVolume");
  VolumeInRange(effectsVolume, "EffectsVolume");
  // Any finite number passes, negative ones included; only NaN and the infinities are replaced.
  if (!std::isfinite(turnSensitivity)) {
    Corrected("TurnSensitivity", std::to_string(turnSensitivity), "0.5");
    turnSensitivity = 0.5f;
  }
}

void CasualGameManager::SaveProgress() {
  // The full set of keys is written below, so after this leaving the game saves in the ordinary
  // way again.
  resetSinceSave_ = false;
  // Stops at the largest int, where one more would be a signed overflow. Counted before the write,
  // so that the stored number includes this save.
  if (timesSaved < std::numeric_limits<int>::max()) timesSaved += 1;
  WriteProgressKeys(false);
  // On disk now: a phone may close the game at any moment without telling it.
  world().prefs().Save();
}

// Returns how many keys were set, which lets the caller see that nothing needed storing. The
// values reach the disk only when the caller calls Save.
int CasualGameManager::WriteProgressKeys(bool keepDefaultsAbsent) {
  KeyValueStore& store = world().prefs();
  int written = 0;
  auto putInt = [&](const char* key, int value, int defaultValue) {
    // A default is left out only while its key is absent. An existing key is rewritten even then,
    // or its old value would come back at the next load. The defaults passed below must match
    // those in LoadProgress, because a key left out here is read there as its default.
    if (keepDefaultsAbsent && value == defaultValue && !store.HasKey(key)) return;
    store.SetInt(key, value);
    ++written;
  };
  auto putFloat = [&](const char* key, float value, float defaultValue) {
    if (keepDefaultsAbsent && value == defaultValue && !store.HasKey(key)) return;
    store.SetFloat(key, value);
    ++written;
  };
  // "GdprAccepted" has its own writer, the consent dialog.
  putInt("sfxMuted", sfxMuted ? 1 : 0, 0);
  putInt("musicMuted", musicMuted ? 1 : 0, 0);
  putInt("HD", hd ? 1 : 0, 1);
  putInt("HasRated", hasRated ? 1 : 0, 0);
  putInt("TimesResumed", timesResumed, 0);
  putInt("OwnedVehicles", ownedVehicles, 1);
  putFloat("TurnSensitivity", turnSensitivity, 0.5f);
  putFloat("MusicVolume", musicVolume, 1.0f);
  putFloat("EffectsVolume", effectsVolume, 1.0f);
  putInt("SelectedVehicle", selectedVehicle, 0);
  putInt("SelectedPlayerTier", selectedPlayerTier, 0);
  putInt("GameLevel", gameLevel, 0);
  // The score is a float in play but an int in the store, so its fraction is lost: 12.7 comes back
  // as 12.
  putInt("Score", Mathf::FloorToInt(score), 0);
  putInt("InfiniteHighScore", infiniteHighScore, 0);
  putInt("TimesPlayed", timesPlayed, 0);
  putInt("TimesSaved", timesSaved, 0);
  return written;
}

void CasualGameManager::SaveProgressOnLeaving() {
  // After a reset an ordinary save would fill the emptied store with defaults again, so that case
  // takes the sparse path below. The flag stays set there, and a later pause or quit goes the same
  // way.
  if (!resetSinceSave_) {
    SaveProgress();
    return;
  }
  // Not even "HD" goes back: the next start picks the quality for its screen again.
  if (WriteProgressKeys(true) == 0) return;
  // Counted after the keys, since a pass that wrote none must change neither the count nor the
  // disk. That is why the new count needs a SetInt of its own.
  if (timesSaved < std::numeric_limits<int>::max()) timesSaved += 1;
  world().prefs().SetInt("TimesSaved", timesSaved);
  world().prefs().Save();
}

void CasualGameManager::OnApplicationPause(bool paused) {
  // Coming back from a pause does nothing; only going into it saves.
  if (paused) SaveProgressOnLeaving();
}

void CasualGameManager::OnApplicationQuit() { SaveProgressOnLeaving(); }

void CasualGameManager::RefreshSettingsUI() {
  // Without their handlers: showing a loaded setting must not save it back or restart the music.
  if (Present(sfxToggle, "sfxToggle")) sfxToggle->SetIsOnWithoutNotify(sfxMuted);
  if (Present(musicToggle, "musicToggle")) musicToggle->SetIsOnWithoutNotify(musicMuted);
  // This toggle stands for reduced quality, the reverse of hd, just as HDClicked takes it.
  if (Present(qualityToggle, "qualityToggle")) qualityToggle->SetIsOnWithoutNotify(!hd);
  if (Present(sensitivitySlider, "sensitivitySlider")) sensitivitySlider->SetValueWithoutNotify(turnSensitivity);
  if (Present(gdprButton, "gdprButton")) gdprButton->SetActive(!gdprAccepted);
}

// Changes the store but not the hd field, so the choice shows only after a later load. A stored
// "HD" wins whatever the screen, and a height of exactly 1280 still counts as small enough for
// full quality.
void CasualGameManager::SetDefaultQualityForScreen() {
  KeyValueStore& store = world().prefs();
  // Measured on the native size, like the resolution factor, so a later manager decides alike.
  if (!store.HasKey("HD") && world().screen().nativeHeight() > 1280) store.SetInt("HD", 0);
}

void CasualGameManager::HDClicked(bool reduced) {
  hd = !reduced;
  SaveProgress();
  const float factor = hd ? 1.0f : 0.7f;
  // Scaled from the native size, not the current one, so repeated switching cannot shrink the
  // picture further: a width of 1080 gives about 756 each time.
  world().screen().SetResolution(static_cast<int>(nativeResolution.x * factor),
                                 static_cast<int>(nativeResolution.y * factor), true);
}

void CasualGameManager::SfxMutedClicked(bool muted) {
  sfxMuted = muted;
  SaveProgress();
}

void CasualGameManager::MusicMutedClicked(bool muted) {
  musicMuted = muted;
  if (muted) {
    // Ends the loop instead of leaving it idle, because unmuting starts a new one and the two
    // would then run side by side.
    StopRoutinesNamed("MusicLoopRoutine");
    if (Present(musicSource, "musicSource")) musicSource->Stop();
  } else if (Present(!musicTracks.empty(), "musicTracks")) {
    StartRoutine(MusicLoopRoutine(), "MusicLoopRoutine");
  }
  SaveProgress();
}

// Looks once a second whether the source has stopped and then starts the next track, so up to
// about a second of silence falls between tracks. A missing source or an empty track list ends the
// routine; muting by itself only makes it wait.
Routine CasualGameManager::MusicLoopRoutine() {
  co_await WaitForSeconds(1.0f);
  for (;;) {
    if (!musicMuted && musicSource && !musicSource->isPlaying()) {
      if (!Present(!musicTracks.empty(), "musicTracks")) co_return;
      // Advances before it plays: the first track heard is the one after the start's pick.
      const int lastTrack = static_cast<int>(musicTracks.size()) - 1;
      // Wraps at the end of the list, and an index outside it starts over: with three tracks, 1
      // goes to 2, while 2 and -1 both go to 0.
      musicTrack = musicTrack >= lastTrack || musicTrack < 0 ? 0 : musicTrack + 1;
      musicSource->clip = musicTracks[static_cast<std::size_t>(musicTrack)];
      musicSource->Play();
    } else if (!Present(musicSource, "musicSource")) {
      co_return;
    }
    co_await WaitForSeconds(1.0f);
  }
}

void CasualGameManager::ChangeMusicVolume() {
  if (!Present(musicVolumeSlider, "musicVolumeSlider")) return;
  // Heard from the next start of the game on.
  musicVolume = musicVolumeSlider->value();
  settingsDirty = true;
}

void CasualGameManager::ChangeEffectsVolume() {
  if (!Present(effectsVolumeSlider, "effectsVolumeSlider")) return;
  // Saved and loaded; no sound uses it.
  effectsVolume = effectsVolumeSlider->value();
  settingsDirty = true;
}

void CasualGameManager::ChangeSensitivity() {
  if (!Present(sensitivitySlider, "sensitivitySlider")) return;
  turnSensitivity = sensitivitySlider->value();
  settingsDirty = true;
}

void CasualGameManager::ResetSensitivity() {
  if (Present(sensitivitySlider, "sensitivitySlider")) {
    // The slider's handler does not run here, so the field is set by hand, from the slider's own
    // value to keep the two equal.
    sensitivitySlider->SetValueWithoutNotify(0.5f);
    turnSensitivity = sensitivitySlider->value();
  } else {
    turnSensitivity = 0.5f;
  }
  settingsDirty = true;
}

void CasualGameManager::ResetGame() {
  KeyValueStore& store = world().prefs();
  // The consent key goes too: the next start asks again.
  store.DeleteAll();
  store.Save();
  // Finds no keys, and so puts the loaded fields back to their defaults and shows them in the
  // controls.
  LoadProgress();
  resetSinceSave_ = true;
}

// A comma follows the last number too: 3 and 7 give "3,7,", and an empty list gives an empty text.
std::string CasualGameManager::PrintValues(const std::vector<int>& values) {
  std::string text;
  for (int value : values) text += std::to_string(value) + ",";
  return text;
}

}  // namespace engine
