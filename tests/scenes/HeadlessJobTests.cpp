/*
 * Drives the game as a headless job, from its command line to its exit status. The two option
 * tests only parse arguments; the others build a HeadlessGame from options, step it or run it to
 * its end, then compare its report, the report's text, the exit status and the save file. A game
 * that saves to disk does so in a JobFolder declared before it, so the folder outlives the game.
 * The report and the manager are read by reference while the game goes on, so earlier counts are
 * copied into ints first. The stop signal is state of the whole process and has to be cleared
 * after use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessGame.h"
#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/device/StopSignal.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/storage/FileKeyValueStore.h"
#include "support/HeadlessSteps.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A folder of its own for each test, gone afterwards.
class JobFolder {
 public:
  // Needs a running test, since current_test_info() is null outside one. The process id keeps
  // parallel runs of the same test apart, and the first remove_all clears what an aborted run with
  // the same id left. Within one test the path is the same for each folder, so two must not be
  // alive together: the second would wipe the first. The tables here create theirs inside the loop
  // body for that reason.
  JobFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() / ("velloway-job-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~JobFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

using enginetest::StepUntil;

// The job with its progress saved in the folder.
HeadlessGameOptions SavedIn(const JobFolder& folder, std::uint32_t seed) {
  HeadlessGameOptions options;
  options.seed = seed;
  options.saveFile = folder.path() / "prefs.txt";
  return options;
}

TEST(HeadlessJob, LevelOptionTakesABoundedRange) {
  // The limit itself is the last value taken: 1000000 passes and 1000001 does not. 2147483647
  // still fits an int and is refused by the range, while 99999999999 does not fit a 32-bit int at
  // all. "12x" shows that trailing characters are refused rather than cut off.
  struct Case {
    const char* level;
    bool accepted;
  } cases[] = {
      {"0", true},           {"1000000", true},     {"1000001", false},   {"2147483647", false},
      {"99999999999", false}, {"-1", false},        {"12x", false},       {"", false},
  };
  for (const Case& c : cases) {
    AppOptions options;
    std::string error;
    const char* argv[] = {"velloway", "--level", c.level};
    EXPECT_EQ(ParseAppOptions(3, argv, options, error), c.accepted) << c.level;
    // std::stoi throws on "" and on 99999999999, so only accepted rows may reach it.
    if (c.accepted) {
      EXPECT_EQ(options.level, std::stoi(c.level));
    } else {
      EXPECT_EQ(error, "--level needs a career level from 0 to 1000000, not \"" + std::string(c.level) + "\"");
    }
  }
}

TEST(HeadlessJob, PrivacyOptionTakesOnlyAWellFormedWebAddress) {
  struct Case {
    const char* address;
    bool accepted;
  } cases[] = {
      {"https://tellmark.example/privacy", true},   {"http://tellmark.example/privacy", false},
      {"market://details?id=com.Tellmark.Velloway", false}, {"https://tellmark.example/a b", false},
      {"", false},
  };
  for (const Case& c : cases) {
    AppOptions options;
    std::string error;
    const char* argv[] = {"velloway", "--privacy-url", c.address};
    EXPECT_EQ(ParseAppOptions(3, argv, options, error), c.accepted) << c.address;
    // A refused address must not be left behind in the options: the field stays empty.
    EXPECT_EQ(options.privacyUrl, c.accepted ? c.address : "") << c.address;
    if (!c.accepted) {
      EXPECT_EQ(error, "--privacy-url needs a well-formed https:// address, not \"" + std::string(c.address) + "\"");
    }
  }
}

TEST(HeadlessJob, AFailedSaveIsReportedWithTheOldSaveAndTheJobExitsNonZero) {
  struct Case {
    const char* rule;
    bool earlierSave;
    bool anotherCopy;  // holds the save while the job runs
    bool blocked;      // a plain file where the save folder should be
  } cases[] = {
      {"the folder cannot be made", false, false, true},
      {"another copy of the game holds the save", true, true, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    JobFolder folder;
    const fs::path saveFolder = folder.path() / "save";
    const fs::path file = saveFolder / "prefs.txt";
    // The temporary stream closes at the end of the statement, so the plain file is in place
    // before the game tries to make a folder of that name.
    if (c.blocked) std::ofstream(saveFolder) << "not a folder";
    if (c.earlierSave) {
      // The block closes this store before the other copy opens the same file, so the earlier save
      // is on disk by then.
      FileKeyValueStore earlier(file);
      earlier.SetInt("GdprAccepted", 1);
    }
    std::optional<FileKeyValueStore> other;
    // Lives until the end of the case, so the save stays held during the whole job, its closing
    // included.
    if (c.anotherCopy) other.emplace(file);

    HeadlessGameOptions options;
    options.seed = 3;
    options.saveFile = file;
    options.maxFrames = 400;
    GameReport report;
    {
      // The game is gone at the end of this block, so the report is copied out instead of kept by
      // reference.
      HeadlessGame game(options);
      report = game.Run();
    }
    EXPECT_TRUE(report.saveFailed) << c.rule;
    EXPECT_EQ(report.previousSave, c.earlierSave ? file.string() : "") << c.rule;
    const std::string text = FormatReport(report);
    // The wording for a kept old save, "still in", does not contain "saved in", so this search
    // cannot trip over it.
    EXPECT_EQ(text.find("saved in"), std::string::npos) << c.rule << "\n" << text;
    EXPECT_NE(text.find("could not be saved"), std::string::npos) << c.rule << "\n" << text;
    EXPECT_NE(text.find(c.earlierSave ? "the last save is still in " + file.string() : "there is no earlier save"),
              std::string::npos)
        << c.rule << "\n" << text;
    EXPECT_EQ(ExitStatus(report), 1) << c.rule;
  }

  // And when the save works, the job says so and exits 0.
  JobFolder folder;
  HeadlessGameOptions options = SavedIn(folder, 3);
  options.maxFrames = 400;
  HeadlessGame game(options);
  const GameReport& report = game.Run();
  EXPECT_FALSE(report.saveFailed);
  EXPECT_NE(FormatReport(report).find("progress saved in " + options.saveFile.string()), std::string::npos);
  EXPECT_EQ(ExitStatus(report), 0);
}

TEST(HeadlessJob, AStopSignalEndsTheGameBetweenFramesThroughItsQuitPath) {
  for (int signal : {SIGINT, SIGTERM}) {
    const std::string name = StopSignalName(signal);
    LogCapture log;
    JobFolder folder;
    HeadlessGameOptions options = SavedIn(folder, 4);
    HeadlessGame game(options);
    const CasualGameManager& m = *game.scene().manager;
    ASSERT_TRUE(StepUntil(game, [&] { return game.currentRun() != nullptr; }, 900)) << name;
    game.Step();
    const int frames = game.report().frames;
    const int savesBefore = m.timesSaved;

    // Has to come before the raise: by default either signal would end the test process itself.
    InstallStopSignalHandlers();
    // raise returns only after the handler has run in this thread, so the signal can be read on
    // the next line.
    std::raise(signal);
    EXPECT_EQ(StopSignalReceived(), signal) << name;
    const GameReport& report = game.Run();
    // A signal left pending would stop the next game too, before its first frame. The default
    // handlers are put back so that Ctrl-C ends the test program again.
    ClearStopSignal();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    EXPECT_EQ(report.frames, frames) << name << ": no frame after the signal";
    EXPECT_EQ(report.stopSignal, signal) << name;
    ASSERT_EQ(report.runs.size(), 1u) << name;
    EXPECT_EQ(report.runs[0].outcome, "interrupted") << name;
    EXPECT_EQ(m.timesSaved, savesBefore + 1) << name << ": saved once, by the quit path";
    // Read through a new store, so the count comes from the file and not from the game's memory.
    EXPECT_EQ(FileKeyValueStore(options.saveFile).GetInt("TimesSaved"), savesBefore + 1) << name;
    EXPECT_FALSE(report.saveFailed) << name;
    EXPECT_NE(FormatReport(report).find("Stopped by " + name), std::string::npos) << name;
    // The shell's convention for a process ended by a signal: 130 for SIGINT (2), 143 for SIGTERM
    // (15).
    EXPECT_EQ(ExitStatus(report), 128 + signal) << name;
  }
}

// The three levels together take about 2650 frames, more than double the 1200 allowed, so the
// first row passes only if the count starts again with each run.
TEST(HeadlessJob, TheFrameLimitHoldsForEachRunOfTheLevels) {
  struct Case {
    const char* rule;
    int levels;
    int maxFrames;
    std::vector<std::string> outcomes;
  } const cases[] = {
      // Levels 0 to 2 take some 650, 1000 and 1000 frames, each within 1200.
      {"three levels, each within the limit", 3, 1200, {"finished", "finished", "finished"}},
      {"a level longer than the limit", 2, 300, {"stopped"}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    HeadlessGameOptions options;
    options.seed = 8;
    options.levels = c.levels;
    options.maxFrames = c.maxFrames;
    HeadlessGame game(options);
    const GameReport& report = game.Run();
    // The second row asks for two levels but expects one run: a run stopped by the limit ends the
    // job, and level 1 is not begun.
    ASSERT_EQ(report.runs.size(), c.outcomes.size()) << c.rule;
    for (std::size_t i = 0; i < report.runs.size(); ++i) {
      EXPECT_EQ(report.runs[i].level, static_cast<int>(i)) << c.rule;
      EXPECT_EQ(report.runs[i].outcome, c.outcomes[i]) << c.rule;
      EXPECT_LE(report.runs[i].frames, c.maxFrames) << c.rule;
    }
    if (c.outcomes.back() == "stopped") {
      EXPECT_EQ(report.runs.back().frames, c.maxFrames) << c.rule;
    }
  }
}

TEST(HeadlessJob, AnEndlessReportCountsTheTilesOfTheWholeRun) {
  struct Case {
    const char* rule;
    bool acceptResume;
    int crashes;  // before the run ends
  } const cases[] = {
      {"one crash, the offer let go", false, 1},
      {"a crash, a resume, a second crash", true, 2},
  };
  for (const Case& c : cases) {
    LogCapture log;
    JobFolder folder;
    HeadlessGameOptions options = SavedIn(folder, 12);
    // Career level 5 completed opens the endless mode.
    FileKeyValueStore(options.saveFile).SetInt("GameLevel", 6);
    options.endless = true;
    options.promotedGameInstalled = true;
    options.player.acceptResume = c.acceptResume;
    // Past the offer's ten tiles the player steers into the next obstacle.
    options.player.ramObstaclesFromTile = 12;
    HeadlessGame game(options);
    const CasualGameManager& m = *game.scene().manager;
    // What the player saw the tile counter reach before each crash cleared it.
    int passed = 0, shown = 0, crashes = 0;
    while (!game.done()) {
      game.Step();
      // A crash shows only as a counter lower than in the frame before, so this is checked after
      // each step and before shown is updated. Counter values of 13, 0, 12, 0 give passed 25 and
      // crashes 2.
      if (m.tilesPassed < shown) {
        passed += shown;
        ++crashes;
      }
      shown = m.tilesPassed;
    }
    // Adds what was counted since the last drop, which is 0 if the counter was just cleared.
    passed += shown;
    ASSERT_EQ(game.report().runs.size(), 1u) << c.rule;
    const RunReport& run = game.report().runs[0];
    EXPECT_TRUE(run.endless) << c.rule;
    EXPECT_EQ(run.outcome, "crashed") << c.rule;
    EXPECT_EQ(run.resumes, c.acceptResume ? 1 : 0) << c.rule;
    EXPECT_EQ(crashes, c.crashes) << c.rule;
    // The counter starts again after a resume and steering into obstacles begins at tile 12 of it,
    // so two crashes need at least 24 tiles.
    EXPECT_GE(passed, 12 * c.crashes) << c.rule;
    EXPECT_EQ(run.tilesPassed, passed) << c.rule;
  }
}

TEST(HeadlessJob, ExitYesEndsTheJobSavedOnceWithItsReport) {
  LogCapture log;
  JobFolder folder;
  HeadlessGameOptions options = SavedIn(folder, 5);
  HeadlessGame game(options);
  const CasualGameManager& m = *game.scene().manager;
  ASSERT_TRUE(StepUntil(game, [&] { return !m.splashScreen->activeSelf() && m.menuPanel->activeSelf(); }, 900));
  // Keeps the scripted player from starting a run, so the job is still in the menu when back is
  // pressed.
  game.player().SetWantsToPlay(false);
  game.world().input().PressBack();
  game.Step();
  ASSERT_TRUE(m.exitPopup->activeSelf());

  // Tapped like the player taps, between two frames; the frame after it is the last.
  const int frames = game.report().frames;
  const int savesBefore = m.timesSaved;
  ASSERT_TRUE(game.scene().buttons.exitYes->Click());
  const GameReport& report = game.Run();
  EXPECT_EQ(report.frames, frames + 1);
  EXPECT_TRUE(game.done());
  EXPECT_EQ(m.timesSaved, savesBefore + 1) << "saved once, by the quit path";
  EXPECT_EQ(FileKeyValueStore(options.saveFile).GetInt("TimesSaved"), savesBefore + 1);
  EXPECT_TRUE(report.runs.empty());
  EXPECT_NE(FormatReport(report).find("progress saved in " + options.saveFile.string()), std::string::npos);
  EXPECT_EQ(ExitStatus(report), 0);
}

TEST(HeadlessJob, ASaveAtTheTopOfEveryCountPlaysWithoutOverflow) {
  LogCapture log;
  JobFolder folder;
  const fs::path file = folder.path() / "prefs.txt";
  {
    // The block closes the stream, which flushes the file before the game reads it.
    std::ofstream out(file);
    out << "velloway-prefs 1\ni GdprAccepted 1\n";
    for (const char* key : {"GameLevel", "InfiniteHighScore", "OwnedVehicles", "Score", "TimesPlayed", "TimesResumed",
                            "TimesSaved"}) {
      // 2147483647 is INT_MAX: one more would be signed overflow, which is undefined behaviour in
      // C++.
      out << "i " << key << " 2147483647\n";
    }
  }
  HeadlessGameOptions options;
  options.seed = 6;
  options.saveFile = file;
  options.maxFrames = 6000;
  HeadlessGame game(options);
  const CasualGameManager& m = *game.scene().manager;
  const GameReport& report = game.Run();
  // The road of the last level is laid, driven and ended like any other.
  ASSERT_EQ(report.runs.size(), 1u);
  EXPECT_EQ(report.runs[0].level, INT_MAX);
  EXPECT_GT(report.runs[0].tilesPassed, 10);
  // The run just played and the saves made leave these counts at the top instead of wrapping to a
  // negative number.
  EXPECT_EQ(m.timesPlayed, INT_MAX);
  EXPECT_EQ(m.timesSaved, INT_MAX);
  EXPECT_FALSE(report.saveFailed);
  EXPECT_EQ(game.world().prefs().GetInt("GameLevel"), INT_MAX);
  EXPECT_EQ(game.world().prefs().GetInt("TimesResumed"), INT_MAX);
}

}  // namespace
