/*
 * Plays the game scene frame by frame and turns what happens into a report. The constructor seeds
 * the world, sets up the store, builds the scene and then listens for the manager's GameStart.
 * OnGameStart opens a run, and after every world step Watch compares the manager's state with the
 * frame before to see how the run ended. While runOpen_ is true, the last entry of report_.runs is
 * the one being filled. Finish only marks the job as done; Quit sends the quit message and saves.
 */
#include "app/HeadlessGame.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/CasualGameManager.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/device/StopSignal.h"
#include "platform/math/Mathf.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/ui/Text.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

namespace {
constexpr const char* kPromotedGame = "com.Tellmark.Dustmoor";
}  // namespace

HeadlessGame::HeadlessGame(HeadlessGameOptions options) : options_(std::move(options)) {
  // The seed used is kept in the report even when it was drawn fresh, so the same seed can be
  // asked for again.
  report_.seed = options_.seed ? *options_.seed : Random::EntropySeed();
  report_.road = options_.scene.road;
  world_.random().Seed(report_.seed);
  if (!options_.saveFile.empty()) {
    auto store = std::make_unique<FileKeyValueStore>(options_.saveFile);
    // The world takes over the store; this plain pointer stays behind so that Quit can ask whether
    // the write failed. The store goes in before the scene is built, so that the scene starts from
    // the saved progress.
    fileStore_ = store.get();
    world_.SetPrefs(std::move(store));
    report_.saveFile = options_.saveFile.string();
  }
  if (options_.promotedGameInstalled) world_.GetSystem<Device>().SetInstalledPackages({kPromotedGame});

  scene_ = BuildGameScene(world_, options_.scene);
  // A chosen level replaces the saved one, as if the player had got there.
  if (options_.level) scene_.manager->gameLevel = *options_.level;

  ScriptedPlayerOptions playerOptions = options_.player;
  playerOptions.endless = options_.endless;
  player_ = std::make_unique<ScriptedPlayer>(world_, scene_, playerOptions);
  CasualGameManager::GameStart.Subscribe<&HeadlessGame::OnGameStart>(this);
}

HeadlessGame::~HeadlessGame() {
  // The event belongs to the class, not to this game's manager object, so a subscription left
  // behind would call into a destroyed object. It ends before Quit, so nothing sent there can open
  // a run.
  CasualGameManager::GameStart.Unsubscribe<&HeadlessGame::OnGameStart>(this);
  Quit();
}

void HeadlessGame::Quit() {
  // Run quits by itself and the destructor calls this again; only the first call does the work.
  if (quit_) return;
  quit_ = true;
  // The behaviours hear of the quit before the save, so what they store in response is still
  // written.
  world_.SendApplicationQuit();
  world_.prefs().Save();
  if (fileStore_ && fileStore_->lastSaveFailed()) {
    report_.saveFailed = true;
    report_.saveProblem = fileStore_->lastSaveProblem();
    const auto previous = fileStore_->PreviousSave();
    report_.previousSave = previous ? previous->string() : "";
  }
}

void HeadlessGame::Step() { Step(options_.frameTime, true); }

void HeadlessGame::Step(float frameTime, bool playerActs) {
  // The player acts before the world steps, so its input counts in this same frame.
  if (playerActs) player_->BeforeFrame();
  world_.Step(frameTime);
  ++report_.frames;
  report_.simulatedSeconds = world_.time().unscaledTime();
  Watch();
  // The game's own quit ("Exit", then "Yes") asks the device to finish: the job ends here,
  // and the caller's quit path saves.
  if (!done_ && world_.GetSystem<Device>().quitRequested()) {
    if (runOpen_) CloseRun("quit");
    Finish();
  }
  // Comes after Watch, so a run that ends in its last allowed frame keeps its real outcome. With
  // the default 36000, a run begun when frames was 120 stops when frames reaches 36120.
  if (!done_ && report_.frames - limitFrom_ >= options_.maxFrames) {
    if (runOpen_) CloseRun("stopped");
    Finish();
  }
}

bool HeadlessGame::StopOnSignal() {
  const int signal = StopSignalReceived();
  if (signal == 0) return false;
  report_.stopSignal = signal;
  if (runOpen_) CloseRun("interrupted");
  Finish();
  return true;
}

const GameReport& HeadlessGame::Run() {
  const auto begin = std::chrono::steady_clock::now();
  while (!done_) {
    if (StopOnSignal()) break;
    Step();
  }
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - begin;
  report_.realSeconds = real.count();
  Quit();
  return report_;
}

// Every run begin, the resumes included.
void HeadlessGame::OnGameStart() {
  const CasualGameManager& m = *scene_.manager;
  // A resume carries on the open entry and keeps its starting values and frame limit. With no run
  // open, it gets a new entry like any other start.
  if (m.resumedRun && runOpen_) {
    ++report_.runs.back().resumes;
    return;
  }
  // Must come before the push below, because CloseRun writes to the last entry.
  if (runOpen_) CloseRun("abandoned");
  RunReport run;
  run.level = m.gameLevel;
  run.endless = m.isInfinite;
  report_.runs.push_back(run);
  runOpen_ = true;
  // The frame being stepped belongs to the run.
  runStartFrame_ = report_.frames;
  limitFrom_ = report_.frames;
  tilesBeforeClear_ = 0;
  tilesSeen_ = m.tilesPassed;
  runStartTime_ = world_.time().unscaledTime();
  gemsAtStart_ = m.gems;
}

void HeadlessGame::Watch() {
  const CasualGameManager& m = *scene_.manager;
  if (runOpen_) CountTiles();
  const bool complete = m.levelCompletePanel && m.levelCompletePanel->activeSelf();
  // Only the frame in which the panel appears counts; a panel still showing when the next run
  // begins must not finish that run too. This is tested before the crash, since a completed level
  // may stop running as well.
  if (runOpen_ && complete && !wasComplete_) {
    CloseRun("finished");
    ++levelsFinished_;
    if (levelsFinished_ >= options_.levels) Finish();
  } else if (runOpen_ && wasRunning_ && !m.levelRunning) {
    CloseRun("crashed");
    // A crash ends the job even when more levels were asked for.
    Finish();
  }
  wasComplete_ = complete;
  wasRunning_ = m.levelRunning;

  // An endless run still locked: the mode choice says what opens it.
  if (options_.endless && !runOpen_ && report_.runs.empty() && m.modeSelectLabel &&
      m.modeSelectLabel->text.rfind("Complete level", 0) == 0) {
    // The label test above is a "starts with" check. This entry is added already complete and
    // never opened, and since runs is then no longer empty, it is added once.
    RunReport run;
    run.endless = true;
    run.level = m.gameLevel;
    run.outcome = "locked";
    report_.runs.push_back(run);
    Finish();
  }
}

void HeadlessGame::CountTiles() {
  const int now = scene_.manager->tilesPassed;
  // A falling count means the manager cleared it. Seen as 5, 12, 0, 3, the 12 is put aside at the
  // 0 and the run's total is 15. This needs a look every frame, or a clear could go unnoticed.
  if (now < tilesSeen_) tilesBeforeClear_ += tilesSeen_;
  tilesSeen_ = now;
}

void HeadlessGame::CloseRun(const std::string& outcome) {
  const CasualGameManager& m = *scene_.manager;
  RunReport& run = report_.runs.back();
  run.outcome = outcome;
  // Counts once more because a run can also be closed outside Watch; a second call on an unchanged
  // count adds nothing.
  CountTiles();
  run.tilesPassed = tilesBeforeClear_ + tilesSeen_;
  // The manager's count only grows over the game: the run's are those since its start.
  run.gems = m.gems - gemsAtStart_;
  run.shieldsLeft = m.shields;
  run.score = Mathf::FloorToInt(m.score);
  // A run abandoned inside a step closes before that frame is counted, so the frame goes to the
  // run that follows.
  run.frames = report_.frames - runStartFrame_;
  run.simulatedSeconds = world_.time().unscaledTime() - runStartTime_;
  runOpen_ = false;
}

void HeadlessGame::Finish() {
  done_ = true;
  player_->SetWantsToPlay(false);
}

std::string FormatReport(const GameReport& report, const char* mode) {
  std::string out;
  char line[512];
  const bool straight = report.road == RoadKind::Straight;
  out += std::string("Velloway, ") + mode + (straight ? ", straight road" : "") + ": seed " +
         std::to_string(report.seed) + ", progress ";
  if (report.saveFile.empty()) {
    out += "kept in memory\n";
  } else if (!report.saveFailed) {
    out += "saved in " + report.saveFile + "\n";
  } else {
    out += "could not be saved (" + report.saveProblem + "); " +
           (report.previousSave.empty() ? std::string("there is no earlier save")
                                        : "the last save is still in " + report.previousSave) +
           "\n";
  }
  if (report.runs.empty()) out += "  no run was started\n";
  for (const RunReport& run : report.runs) {
    // A locked entry holds no counters, only the level reached, so it gets its own line.
    if (run.outcome == "locked") {
      std::snprintf(line, sizeof line, "  Endless run: locked; it opens once career level 5 is completed (now at level %d)\n",
                    run.level);
      out += line;
      continue;
    }
    const std::string what = run.endless ? "Endless run" : "Career level " + std::to_string(run.level);
    // Without a mission the straight road lays no finish line: only a crash ends its run.
    const std::string outcome = straight && run.outcome == "stopped"
                                    ? "stopped at the frame limit (the straight road shows no finish without a mission)"
                                    : run.outcome;
    std::snprintf(line, sizeof line,
                  "  %s: %s; tiles passed %d, gems %d, shields left %g, resumes %d%s, %.2f s simulated, %d frames\n",
                  what.c_str(), outcome.c_str(), run.tilesPassed, run.gems, static_cast<double>(run.shieldsLeft),
                  run.resumes, run.endless ? (", score " + std::to_string(run.score)).c_str() : "",
                  run.simulatedSeconds, run.frames);
    out += line;
  }
  if (report.stopSignal != 0) {
    out += "  Stopped by " + StopSignalName(report.stopSignal) + "\n";
  }
  // The real time stays 0 when the caller steps the game itself instead of using Run; the rate is
  // then shown as 0.
  const double fps = report.realSeconds > 0.0 ? report.frames / report.realSeconds : 0.0;
  // The save at quit comes after the clock stops; the game's own saves within its runs do not.
  std::snprintf(line, sizeof line,
                "  In all: %d frames, %.2f s simulated, %.3f s of real time: %.0f frames simulated per second%s\n",
                report.frames, report.simulatedSeconds, report.realSeconds, fps,
                report.saveFile.empty() ? "" : " (the game's saves during its runs included)");
  out += line;
  return out;
}

int ExitStatus(const GameReport& report) {
  // A failed save outranks the signal. Otherwise SIGINT, number 2, gives 130.
  if (report.saveFailed) return 1;
  if (report.stopSignal != 0) return 128 + report.stopSignal;
  return 0;
}

}  // namespace engine
