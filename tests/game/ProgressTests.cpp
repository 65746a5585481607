/*
 * Checks how settings and progress travel between the fields of CasualGameManager and its
 * key-value store, and how the controls, the screen size and the music follow them. Waking the
 * scene loads the store, so tests put values into it first, call Wake and then read the fields.
 * The table kFields ties each saved key to its field and default, and the persistence tests walk
 * it to compare whole states. Tests of the SavedProgress fixture can put the store in a file,
 * which a second store then reads back; the others use the store the scene brings along.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/storage/FileKeyValueStore.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::CasualGameManager;
using engine::FileKeyValueStore;
using engine::KeyValueStore;

// The empty-playlist test starts from these options and also sets musicTracks to 0.
ManagerSceneOptions Quiet() {
  ManagerSceneOptions options;
  options.runIntro = false;
  return options;
}

// A prefs file of the test's own, removed afterwards.
class SavedProgress : public ::testing::Test {
 protected:
  // Only the paths are made here and the folder is not created, so a test that writes the file
  // itself has to create the folder first.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name together keep tests that run at the same time in separate
    // processes out of each other's folder.
    folder_ = fs::temp_directory_path() / ("velloway-progress-" + std::to_string(::getpid()) + "-" + info->name());
    // An earlier process with the same id may have left a folder behind, and its values would be
    // loaded as if this test had saved them.
    fs::remove_all(folder_);
    file_ = folder_ / "prefs.txt";
  }
  void TearDown() override {
    // With an error code the removal reports failure without throwing, so a folder that cannot be
    // deleted does not fail the test.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // Returns a scene that is not yet awake, so the caller can still prepare it; the store is
  // already in place when Wake loads. Each call opens a new store on the same file, which lets a
  // second scene play the next start of the game.
  std::unique_ptr<ManagerScene> SceneOnDisk() {
    auto scene = std::make_unique<ManagerScene>(Quiet());
    // At 1280 high the screen does not count as tall, so the first start stores no lower
    // resolution and "HD" keeps its default.
    scene->world.screen().SetNativeSize(720, 1280);
    scene->world.SetPrefs(std::make_unique<FileKeyValueStore>(file_));
    return scene;
  }

  fs::path folder_;
  fs::path file_;
};

using Stored = std::variant<int, float>;

// The saved keys and the fields behind them, in the store's order.
struct Field {
  const char* key;
  // Gives the field in the form in which it is stored: flags as 0 or 1, and the score cut to a
  // whole number.
  std::function<Stored(const CasualGameManager&)> read;
  // The type held here also states the type of the key. Read() and the wrong-type test choose
  // between int and float by it, so 1 and 1.0f are not interchangeable.
  Stored defaultValue;
};
// The order counts: the save test pairs this table by index with its own list of expected values,
// so an entry added here needs a value at the same place there.
const Field kFields[] = {
    {"sfxMuted", [](const CasualGameManager& m) { return Stored(int(m.sfxMuted)); }, 0},
    {"musicMuted", [](const CasualGameManager& m) { return Stored(int(m.musicMuted)); }, 0},
    {"HD", [](const CasualGameManager& m) { return Stored(int(m.hd)); }, 1},
    {"GdprAccepted", [](const CasualGameManager& m) { return Stored(int(m.gdprAccepted)); }, 0},
    {"HasRated", [](const CasualGameManager& m) { return Stored(int(m.hasRated)); }, 0},
    {"TimesResumed", [](const CasualGameManager& m) { return Stored(m.timesResumed); }, 0},
    {"OwnedVehicles", [](const CasualGameManager& m) { return Stored(m.ownedVehicles); }, 1},
    {"TurnSensitivity", [](const CasualGameManager& m) { return Stored(m.turnSensitivity); }, 0.5f},
    {"MusicVolume", [](const CasualGameManager& m) { return Stored(m.musicVolume); }, 1.0f},
    {"EffectsVolume", [](const CasualGameManager& m) { return Stored(m.effectsVolume); }, 1.0f},
    {"SelectedVehicle", [](const CasualGameManager& m) { return Stored(m.selectedVehicle); }, 0},
    {"SelectedPlayerTier", [](const CasualGameManager& m) { return Stored(m.selectedPlayerTier); }, 0},
    {"GameLevel", [](const CasualGameManager& m) { return Stored(m.gameLevel); }, 0},
    {"Score", [](const CasualGameManager& m) { return Stored(int(m.score)); }, 0},
    {"InfiniteHighScore", [](const CasualGameManager& m) { return Stored(m.infiniteHighScore); }, 0},
    {"TimesPlayed", [](const CasualGameManager& m) { return Stored(m.timesPlayed); }, 0},
    {"TimesSaved", [](const CasualGameManager& m) { return Stored(m.timesSaved); }, 0},
};

// Values are compared as text. An int 1 gives "1" and a float 1 gives "1.000000", so a wrong type
// shows up as a difference, and floats are compared to six decimals.
std::string Show(const Stored& v) {
  return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::to_string(std::get<float>(v));
}

// The fallback of -12345 is neither a default nor a value the tests expect, so an absent key
// cannot pass for a stored one.
Stored Read(const KeyValueStore& store, const Field& f) {
  return std::holds_alternative<int>(f.defaultValue) ? Stored(store.GetInt(f.key, -12345))
                                                     : Stored(store.GetFloat(f.key, -12345.0f));
}

// Looks at the manager's fields, not at the store, so it also holds when the keys themselves are
// absent.
void ExpectDefaults(const CasualGameManager& m, const std::string& where) {
  for (const Field& f : kFields) EXPECT_EQ(Show(f.read(m)), Show(f.defaultValue)) << where << ": " << f.key;
}

// Sets each field away from its default, saves, and reads the result twice: through a separate
// store while the first scene is alive, and through a second scene that loads the file on waking.
TEST_F(SavedProgress, EverySaveReachesTheDiskAndLoadsBack) {
  auto first = SceneOnDisk();
  first->Wake();
  CasualGameManager& m = *first->manager;
  m.sfxMuted = true;
  m.musicMuted = true;
  m.hd = false;
  m.gdprAccepted = true;  // not the save's to write
  m.hasRated = true;
  m.timesResumed = 4;
  m.ownedVehicles = 2;
  m.turnSensitivity = 0.75f;
  m.musicVolume = 0.25f;
  m.effectsVolume = 0.5f;
  m.selectedVehicle = 2;
  m.selectedPlayerTier = 1;
  m.gameLevel = 12;
  // The fraction tells the floor from rounding: 123.9 must be stored as 123, where rounding would
  // give 124.
  m.score = 123.9f;
  m.infiniteHighScore = 300;
  m.timesPlayed = 40;
  m.timesSaved = 6;
  m.SaveProgress();
  EXPECT_EQ(m.timesSaved, 7) << "counted before it is written";

  // Read by another store while the game still runs: written now, not at exit.
  const FileKeyValueStore onDisk(file_);
  // In the order of kFields. The fourth value only keeps the place of GdprAccepted, which the loop
  // does not compare.
  const Stored expected[] = {1, 1, 0, 0, 1, 4, 2, 0.75f, 0.25f, 0.5f, 2, 1, 12, 123, 300, 40, 7};
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (std::string(kFields[i].key) == "GdprAccepted") {
      EXPECT_FALSE(onDisk.HasKey("GdprAccepted")) << "only the consent dialog writes it";
      continue;
    }
    EXPECT_EQ(Show(Read(onDisk, kFields[i])), Show(expected[i])) << kFields[i].key;
  }

  m.SaveProgress();
  EXPECT_EQ(FileKeyValueStore(file_).GetInt("TimesSaved"), 8) << "every save counts, also with nothing new";
  // The first scene is gone before the second opens the file, as between two runs of the game.
  first.reset();

  auto second = SceneOnDisk();
  second->Wake();
  const CasualGameManager& loaded = *second->manager;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    // The second save raised TimesSaved from 7 to 8, so the list no longer fits it and it is
    // checked on its own below.
    if (std::string(kFields[i].key) == "GdprAccepted" || std::string(kFields[i].key) == "TimesSaved") continue;
    EXPECT_EQ(Show(kFields[i].read(loaded)), Show(expected[i])) << kFields[i].key;
  }
  EXPECT_EQ(loaded.score, 123.0f) << "a score is saved as its floor";
  EXPECT_EQ(loaded.timesSaved, 8);
}

// Three stores in turn: one with nothing in it, one with a single good key beside one of the wrong
// type, and a file whose last line is broken. In each, a key that cannot be read must not disturb
// the others.
TEST_F(SavedProgress, AbsentKeysAndTheLinesADamagedStoreLostGiveTheDefaults) {
  // A screen that does not make the first start choose the lower resolution.
  {
    ManagerScene scene(Quiet());
    scene.world.screen().SetNativeSize(720, 1280);
    scene.Wake();
    ExpectDefaults(*scene.manager, "an empty store");
  }
  {
    ManagerScene scene(Quiet());
    scene.world.prefs().SetInt("GameLevel", 7);
    scene.world.prefs().SetFloat("SelectedVehicle", 1.0f);  // the wrong type reads as absent
    scene.Wake();
    EXPECT_EQ(scene.manager->gameLevel, 7);
    EXPECT_EQ(scene.manager->selectedVehicle, 0);
    EXPECT_EQ(scene.manager->ownedVehicles, 1) << "the other keys are absent";
  }
  {
    fs::create_directories(folder_);
    // A valid header, one valid entry, and a last line that is no entry and has no line end.
    // Binary mode writes the line ends exactly as given.
    std::ofstream(file_, std::ios::binary) << "velloway-prefs 1\ni GameLevel 9\nthis line is torn";
    engine::LogCapture log;
    auto scene = SceneOnDisk();
    scene->Wake();
    // The good line of a damaged file is kept.
    EXPECT_EQ(scene->manager->gameLevel, 9);
    // The one value that survived is set back by hand, so the check for defaults can cover the
    // remaining keys in one go.
    scene->manager->gameLevel = 0;
    ExpectDefaults(*scene->manager, "a damaged file");
  }
}

// Volumes move to the nearer end of 0 to 1, so 3.5 becomes 1 and -0.5 becomes 0. Values that are
// not finite fall back to the default, as infinity does to 0.5 for TurnSensitivity. The cases
// without a log line are values kept as they are, and a SelectedVehicle of 3, which turns into 0
// silently.
TEST_F(SavedProgress, EditedValuesAreBroughtIntoRange) {
  struct Case {
    const char* key;
    Stored stored;
    Stored loaded;
    bool logged;
  } cases[] = {
      {"SelectedVehicle", -1, 0, true},
      {"SelectedVehicle", 3, 0, false},  // past the 3 models: the game's own rule
      {"SelectedVehicle", 2, 2, false},
      {"SelectedPlayerTier", -1, 0, true},
      {"SelectedPlayerTier", 3, 0, true},  // 3 background colours
      {"TimesResumed", -1, 0, true},
      {"OwnedVehicles", -2, 1, true},
      {"GameLevel", -3, 0, true},
      {"Score", -4, 0, true},
      {"InfiniteHighScore", -9, 0, true},
      {"TimesPlayed", -5, 0, true},
      {"TimesSaved", -1, 0, true},
      {"MusicVolume", 3.5f, 1.0f, true},
      {"MusicVolume", std::numeric_limits<float>::quiet_NaN(), 1.0f, true},
      {"EffectsVolume", -0.5f, 0.0f, true},
      {"EffectsVolume", 0.3f, 0.3f, false},
      {"TurnSensitivity", std::numeric_limits<float>::infinity(), 0.5f, true},
  };
  for (const Case& c : cases) {
    ManagerScene scene(Quiet());
    // Stored with the type the key expects, so that the range rule is tested and not the rule for
    // wrong types.
    if (std::holds_alternative<int>(c.stored)) {
      scene.world.prefs().SetInt(c.key, std::get<int>(c.stored));
    } else {
      scene.world.prefs().SetFloat(c.key, std::get<float>(c.stored));
    }
    // Started just before waking, so the count covers the messages of the load.
    engine::LogCapture log;
    scene.Wake();
    // The result is used without a check for the end, so each case has to name a key that is in
    // kFields.
    const Field& field = *std::find_if(std::begin(kFields), std::end(kFields),
                                       [&](const Field& f) { return std::string(f.key) == c.key; });
    EXPECT_EQ(Show(field.read(*scene.manager)), Show(c.loaded)) << c.key << " stored as " << Show(c.stored);
    // The count is exact in both directions: a corrected value logs one line, and a value that
    // passes must log none.
    EXPECT_EQ(log.Count("out of range"), c.logged ? 1u : 0u) << c.key << " stored as " << Show(c.stored);
  }
}

// Stores a 7 of the opposite type under one key at a time. No default is 7, so a value that was
// converted instead of rejected would be noticed.
TEST(SavedProgressTypes, AValueOfTheWrongTypeGetsItsKeysDefaultWithOneLogLine) {
  for (const Field& f : kFields) {
    ManagerScene scene(Quiet());
    // On a tall screen the first start would choose the lower resolution, and the expected default
    // of 1 for "HD" would not hold.
    scene.world.screen().SetNativeSize(720, 1280);
    // The other type, holding a value unlike the default.
    if (std::holds_alternative<int>(f.defaultValue)) {
      scene.world.prefs().SetFloat(f.key, 7.0f);
    } else {
      scene.world.prefs().SetInt(f.key, 7);
    }
    engine::LogCapture log;
    scene.Wake();
    EXPECT_EQ(Show(f.read(*scene.manager)), Show(f.defaultValue)) << f.key;
    EXPECT_EQ(log.Count(std::string("stored ") + f.key + " is not"), 1u) << f.key;
  }
}

// The height alone decides, and only when nothing is saved: 1281 stores 0 and switches the toggle
// on, 1280 stores nothing and leaves it off. A saved value wins on either kind of screen.
TEST(Settings, DefaultQualityForTheScreen) {
  struct Case {
    const char* rule;
    int width, height;
    // Empty means that no choice was saved before the start.
    std::optional<int> storedHd;
    // Empty means that the key must still be absent afterwards, which is not the same as a stored
    // default.
    std::optional<int> hdAfter;
    // The toggle stands for the lower resolution, so it is on when "HD" is 0.
    bool toggleOn;
  } cases[] = {
      {"first start on a tall screen stores the lower resolution", 1080, 2160, {}, 0, true},
      {"one pixel over 1280 is tall", 720, 1281, {}, 0, true},
      {"1280 high is not", 720, 1280, {}, {}, false},
      {"a landscape screen 1280 high is not", 2400, 1080, {}, {}, false},
      {"a saved full resolution stays on a tall screen", 1080, 2160, 1, 1, false},
      {"a saved lower resolution stays on a small screen", 720, 1280, 0, 0, true},
  };
  for (const Case& c : cases) {
    ManagerScene scene(Quiet());
    scene.world.screen().SetNativeSize(c.width, c.height);
    if (c.storedHd) scene.world.prefs().SetInt("HD", *c.storedHd);
    scene.Wake();
    const KeyValueStore& store = scene.world.prefs();
    // Checks presence first, because reading the value alone could not tell an absent key from a
    // stored default.
    EXPECT_EQ(store.HasKey("HD"), c.hdAfter.has_value()) << c.rule;
    if (c.hdAfter) {
      EXPECT_EQ(store.GetInt("HD"), *c.hdAfter) << c.rule;
    }
    EXPECT_EQ(scene.manager->qualityToggle->isOn(), c.toggleOn) << c.rule;
  }
}

// Showing a value must not look like a tap by the player. The count has to stay at 0 through
// waking, ResetSensitivity and ResetGame.
TEST(Settings, ShowingLoadedSettingsRunsNoHandler) {
  ManagerScene scene(Quiet());
  CasualGameManager& m = *scene.manager;
  int handlerCalls = 0;
  // Bound as a scene would bind them: each handler saves or restarts the music.
  m.sfxToggle->onValueChanged.AddListener([&](bool on) {
    ++handlerCalls;
    m.SfxMutedClicked(on);
  });
  m.musicToggle->onValueChanged.AddListener([&](bool on) {
    ++handlerCalls;
    m.MusicMutedClicked(on);
  });
  m.qualityToggle->onValueChanged.AddListener([&](bool on) {
    ++handlerCalls;
    m.HDClicked(on);
  });
  // The value passed in is ignored because ChangeSensitivity takes no argument and reads the
  // slider itself.
  m.sensitivitySlider->onValueChanged.AddListener([&](float) {
    ++handlerCalls;
    m.ChangeSensitivity();
  });
  KeyValueStore& store = scene.world.prefs();
  // These values differ from the defaults, so the load has to move the controls, and a setter that
  // notifies would be counted.
  store.SetInt("sfxMuted", 1);
  store.SetInt("musicMuted", 1);
  store.SetInt("HD", 0);
  store.SetInt("GdprAccepted", 1);
  store.SetFloat("TurnSensitivity", 0.8f);
  scene.Wake();

  EXPECT_TRUE(m.sfxToggle->isOn());
  EXPECT_TRUE(m.musicToggle->isOn());
  EXPECT_TRUE(m.qualityToggle->isOn()) << "on: the lower resolution";
  EXPECT_FLOAT_EQ(m.sensitivitySlider->value(), 0.8f);
  EXPECT_FALSE(m.gdprButton->activeSelf()) << "consent given";
  // A second sign that no handler ran, as a toggle handler would have saved and so written the
  // counter.
  EXPECT_FALSE(store.HasKey("TimesSaved")) << "loading saves nothing";

  m.ResetSensitivity();
  EXPECT_FLOAT_EQ(m.sensitivitySlider->value(), 0.5f);
  EXPECT_FLOAT_EQ(m.turnSensitivity, 0.5f);
  EXPECT_TRUE(m.settingsDirty);
  m.ResetGame();
  EXPECT_FALSE(m.sfxToggle->isOn()) << "the controls show the defaults";
  EXPECT_EQ(handlerCalls, 0);
}

// A toggle writes the store during the call itself. A slider changes its field and leaves the save
// to the next CloseAllCanvases, so three moved sliders cost one save.
TEST(Settings, TogglesSaveAtOnceAndSlidersAtTheNextScreenChange) {
  ManagerScene scene(Quiet());
  scene.world.screen().SetNativeSize(1080, 1920);
  // The screen is tall, so without a saved choice the first start would already lower the
  // resolution, and the sizes at the end would not start from full.
  scene.world.prefs().SetInt("HD", 1);
  scene.Wake();
  CasualGameManager& m = *scene.manager;
  const KeyValueStore& store = scene.world.prefs();

  m.SfxMutedClicked(true);
  EXPECT_TRUE(m.sfxMuted);
  EXPECT_EQ(store.GetInt("sfxMuted"), 1);
  // Taken after the toggle's own save, so the checks below count only what the sliders cause.
  const int saves = store.GetInt("TimesSaved");

  // Sets the slider silently and then calls the handler by hand, which acts out a drag without
  // bound listeners.
  m.musicVolumeSlider->SetValueWithoutNotify(0.3f);
  m.ChangeMusicVolume();
  m.effectsVolumeSlider->SetValueWithoutNotify(0.2f);
  m.ChangeEffectsVolume();
  m.sensitivitySlider->SetValueWithoutNotify(0.9f);
  m.ChangeSensitivity();
  EXPECT_FLOAT_EQ(m.musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(m.effectsVolume, 0.2f);
  EXPECT_FLOAT_EQ(m.turnSensitivity, 0.9f);
  EXPECT_FLOAT_EQ(scene.music->volume(), 1.0f) << "the music takes the volume at the next start";
  EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume"), 1.0f) << "as the toggle saved it";

  m.CloseAllCanvases();
  EXPECT_FALSE(m.settingsDirty);
  EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume"), 0.3f);
  EXPECT_FLOAT_EQ(store.GetFloat("EffectsVolume"), 0.2f);
  EXPECT_FLOAT_EQ(store.GetFloat("TurnSensitivity"), 0.9f);
  EXPECT_EQ(store.GetInt("TimesSaved"), saves + 1);
  m.CloseAllCanvases();
  EXPECT_EQ(store.GetInt("TimesSaved"), saves + 1) << "nothing changed since";

  // True asks for the lower resolution, so "HD" becomes 0 and both sides shrink to 0.7 of the
  // native size: 1080 to 756 and 1920 to 1344.
  m.HDClicked(true);
  EXPECT_EQ(store.GetInt("HD"), 0);
  EXPECT_EQ(scene.world.screen().width(), 756);
  EXPECT_EQ(scene.world.screen().height(), 1344);
  m.HDClicked(false);
  EXPECT_EQ(scene.world.screen().width(), 1080);
  EXPECT_EQ(scene.world.screen().height(), 1920);
}

// Follows one field through the ways out of the game: a pause, a quit from the system, and the
// game's own QuitGame.
TEST_F(SavedProgress, QuittingOrGoingToTheBackgroundSaves) {
  auto scene = SceneOnDisk();
  scene->Wake();
  scene->Step();
  CasualGameManager& m = *scene->manager;
  // Opens the file anew at each call, so it sees what was really written. It gives -1 while the
  // key is absent, a value no volume can have.
  auto onDisk = [&] { return FileKeyValueStore(file_).GetFloat("MusicVolume", -1.0f); };

  // The field is set directly and the test does not mark settingsDirty, yet going to the
  // background has to save it.
  m.musicVolume = 0.25f;  // a slider moved, not yet saved
  scene->world.SendApplicationPause(false);
  EXPECT_EQ(onDisk(), -1.0f) << "coming back saves nothing";
  scene->world.SendApplicationPause(true);
  EXPECT_EQ(onDisk(), 0.25f);

  m.musicVolume = 0.5f;
  scene->world.SendApplicationQuit();
  EXPECT_EQ(onDisk(), 0.5f);

  // The game's own quit asks the app to close; the app's quit path saves, once.
  m.musicVolume = 0.75f;
  // Starts a timer of 5 s, used at the end to see whether QuitGame stops running routines.
  m.MessagePlayer("Bye", 5.0f);
  // Read before QuitGame, so if both QuitGame and the quit event saved, the count would rise by 2
  // and the check would fail.
  const int saves = m.timesSaved;
  m.QuitGame();
  EXPECT_TRUE(scene->world.GetSystem<engine::Device>().quitRequested());
  scene->world.SendApplicationQuit();
  EXPECT_EQ(onDisk(), 0.75f);
  EXPECT_EQ(m.timesSaved, saves + 1);
  // Six seconds outlast the message's five, so a timer still running would have hidden the label
  // by now.
  scene->Step(1.0f, 6);
  EXPECT_TRUE(m.messageLabel->enabled()) << "every routine of the manager was stopped";
}

// The loop waits a second, moves to the next of three tracks and plays it. The steps of 0.25 s put
// each check just before or on a whole second.
TEST(Music, ThePlaylistAdvancesBeforeItPlaysAndMutingStopsItAtOnce) {
  ManagerScene scene(Quiet());
  scene.Wake();
  scene.Step();
  CasualGameManager& m = *scene.manager;
  // Playback starts with the track after this one, so a pick of 1 gives Track2.
  m.musicTrack = 1;
  m.MusicMutedClicked(false);
  scene.Step(0.25f, 3);
  EXPECT_FALSE(scene.music->isPlaying()) << "the loop waits a second first";
  scene.Step(0.25f);
  ASSERT_TRUE(scene.music->isPlaying());
  EXPECT_EQ(scene.music->clip->name, "Track2") << "the one after the pick";

  // Stopping the source acts as the end of a track. Within a second the loop has to move on, from
  // the last index 2 back to 0.
  scene.music->Stop();
  scene.Step(0.25f, 4);
  EXPECT_EQ(scene.music->clip->name, "Track0") << "wraps after the last track";

  m.MusicMutedClicked(true);
  EXPECT_FALSE(scene.music->isPlaying()) << "at once";
  EXPECT_EQ(scene.world.prefs().GetInt("musicMuted"), 1);
  // Three silent seconds show that the loop itself has ended, as one still waiting would start the
  // next track.
  scene.Step(0.25f, 12);
  EXPECT_FALSE(scene.music->isPlaying());

  // The place in the list survives the muting: Track0 was the last one played, so Track1 follows.
  m.MusicMutedClicked(false);
  scene.Step(0.25f, 4);
  EXPECT_EQ(scene.music->clip->name, "Track1");
  m.MusicMutedClicked(false);  // a second loop must not double up the tracks
  scene.music->Stop();
  scene.Step(0.25f, 8);
  // The four starts are Track2, Track0, Track1 and the one after the last stop. A second loop
  // running alongside could have started another.
  EXPECT_EQ(scene.music->playCount(), 4);
}

// Music is switched on twice with no tracks to play, and the message must still appear once.
TEST(Music, AnEmptyPlaylistIsSkippedWithOneLogLine) {
  ManagerSceneOptions options = Quiet();
  options.musicTracks = 0;
  ManagerScene scene(options);
  scene.Wake();
  engine::LogCapture log;
  scene.manager->MusicMutedClicked(false);
  scene.manager->MusicMutedClicked(true);
  scene.manager->MusicMutedClicked(false);
  // Three seconds are longer than the loop's first wait of one second, so a loop that had started
  // would have reached its first track.
  scene.Step(0.5f, 6);
  EXPECT_EQ(log.Count("musicTracks"), 1u);
  EXPECT_FALSE(scene.music->isPlaying());
}

// The consent is not part of an ordinary save, so the reset has to remove that key as well as the
// saved ones.
TEST(SavedProgressReset, ResetGameWipesEverythingTheConsentIncluded) {
  ManagerScene scene(Quiet());
  // Not a tall screen, so the default of full resolution can be expected after the reset.
  scene.world.screen().SetNativeSize(720, 1280);
  scene.world.prefs().SetInt("GdprAccepted", 1);
  scene.world.prefs().SetInt("GameLevel", 30);
  scene.Wake();
  CasualGameManager& m = *scene.manager;
  m.timesPlayed = 12;
  // Fills the store with the saved keys first, so that the reset has something to remove.
  m.SaveProgress();
  m.ResetGame();
  EXPECT_FALSE(scene.world.prefs().HasKey("GdprAccepted")) << "the next start asks for consent again";
  EXPECT_FALSE(scene.world.prefs().HasKey("GameLevel"));
  ExpectDefaults(m, "after a reset");
  EXPECT_TRUE(m.gdprButton->activeSelf());
}

// Leaving the game saves, which could bring back the keys a reset has just removed. The cases
// check that an untouched reset leaves the store empty, that one changed setting brings back its
// own key, and that a toggle brings back the full set.
TEST(SavedProgressReset, TheSaveOnLeavingWritesBackOnlyWhatWasSetSinceTheReset) {
  struct Case {
    const char* rule;
    bool quit;  // else the game goes to the background
    // Empty when the game is left right after the reset.
    std::function<void(CasualGameManager&)> afterReset;
    std::vector<std::string> written;  // every other key stays absent
  } const cases[] = {
      {"quit at once", true, {}, {}},
      {"to the background at once", false, {}, {}},
      {"a slider moved, then quit", true,
       [](CasualGameManager& m) {
         // One setting changes, so the quit writes that key and the save counter, and nothing
         // else.
         m.sensitivitySlider->SetValueWithoutNotify(0.9f);
         m.ChangeSensitivity();
       },
       {"TurnSensitivity", "TimesSaved"}},
      {"a toggle saves everything, as it always does", false, [](CasualGameManager& m) { m.SfxMutedClicked(true); },
       {"sfxMuted", "musicMuted", "HD", "HasRated", "TimesResumed", "OwnedVehicles", "TurnSensitivity", "MusicVolume",
        "EffectsVolume", "SelectedVehicle", "SelectedPlayerTier", "GameLevel", "Score", "InfiniteHighScore",
        "TimesPlayed", "TimesSaved"}},
  };
  for (const Case& c : cases) {
    ManagerScene scene(Quiet());
    // A tall screen: the first start stores "HD" 0, which the reset must not turn into 1.
    scene.world.screen().SetNativeSize(1080, 1920);
    scene.Wake();
    scene.Step();
    CasualGameManager& m = *scene.manager;
    // The case depends on this stored 0, so the test stops here if the first start did not write
    // it.
    ASSERT_EQ(scene.world.prefs().GetInt("HD", -1), 0) << c.rule;
    // Saved before the reset, so there is a value in the store that must not return.
    m.gameLevel = 12;
    m.SaveProgress();
    m.ResetGame();
    if (c.afterReset) c.afterReset(m);
    if (c.quit) {
      scene.world.SendApplicationQuit();
    } else {
      scene.world.SendApplicationPause(true);
    }
    // Checks both directions: a listed key must be present and any other absent. GdprAccepted is
    // in no list, so even the full save after a toggle must leave it out.
    for (const Field& f : kFields) {
      const bool expected = std::find(c.written.begin(), c.written.end(), f.key) != c.written.end();
      EXPECT_EQ(scene.world.prefs().HasKey(f.key), expected) << c.rule << ": " << f.key;
    }
  }
}

// The comma belongs to each value and not to the gaps between them, so an empty list gives no
// comma at all.
TEST(SavedProgressText, PrintValuesEndsEveryValueWithAComma) {
  EXPECT_EQ(CasualGameManager::PrintValues({}), "");
  EXPECT_EQ(CasualGameManager::PrintValues({7}), "7,");
  EXPECT_EQ(CasualGameManager::PrintValues({1, -2, 30}), "1,-2,30,");
}

}  // namespace
}  // namespace enginetest
