#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"

namespace engine {

class FileKeyValueStore;

struct HeadlessGameOptions {
  // The engine's random seed; unset: a fresh one.
  std::optional<std::uint32_t> seed;
  // The saved progress; empty: an in-memory store that dies with the game.
  std::filesystem::path saveFile;
  // The career level to play; unset: the saved one.
  std::optional<int> level;
  bool endless = false;
  // Career levels in a row.
  int levels = 1;
  // The most frames of one run: counted from the job's start until the first run begins,
  // then from each run's begin (a resume goes on with its run's count).
  int maxFrames = 60 * 60 * 10;
  // Fixed frame time of the headless loop.
  float frameTime = 1.0f / 60.0f;
  // The maker's other game installed on the "device": no promotional video at the end of a run.
  bool promotedGameInstalled = false;
  ScriptedPlayerOptions player;
  GameSceneOptions scene;
};

// What became of one run: a career level or an endless run, from its start to its end.
struct RunReport {
  int level = 0;
  bool endless = false;
  // "finished", "crashed", "locked" (endless not open yet), "stopped" (frame limit),
  // "interrupted" (a stop signal), "quit" (the game's own exit) or "abandoned" (another run
  // began before this one ended).
  std::string outcome;
  int tilesPassed = 0;
  int gems = 0;  // collected during the run
  float shieldsLeft = 0.0f;
  int score = 0;  // endless
  int resumes = 0;
  double simulatedSeconds = 0.0;
  int frames = 0;
};

struct GameReport {
  std::uint32_t seed = 0;
  RoadKind road = RoadKind::Turning;
  std::string saveFile;  // empty: kept in memory
  // The progress did not reach the disk at quit, and why.
  bool saveFailed = false;
  std::string saveProblem;
  // Where the last save that did reach the disk is; empty: there is none.
  std::string previousSave;
  // SIGINT or SIGTERM, when one ended the job.
  int stopSignal = 0;
  std::vector<RunReport> runs;
  int frames = 0;
  double simulatedSeconds = 0.0;
  double realSeconds = 0.0;
};

// The game's main job, headless: the game scene, the file store, the default (simulated)
// advertising service, the scripted player, stepped at a fixed frame time until the runs
// asked for have ended. Only one may live at a time: the manager is a process-wide singleton.
class HeadlessGame {
 public:
  explicit HeadlessGame(HeadlessGameOptions options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // One frame: the player acts, the world steps, the runs are watched.
  void Step();
  // The same with a frame time of the caller's (a window's measured one), and the scripted
  // player acting only when asked to (a person plays otherwise).
  void Step(float frameTime, bool playerActs);
  // Steps until done(), a run's frame limit, the game's own quit or a stop signal, then quits;
  // the real time is measured here.
  const GameReport& Run();
  // Between two frames, never inside one: true when a stop signal came, the job then being
  // finished (the caller quits).
  bool StopOnSignal();
  bool done() const { return done_; }
  // What the app does when it closes: the behaviours hear it and the store is written;
  // the report then says whether the progress reached the disk.
  void Quit();

  World& world() { return world_; }
  const GameScene& scene() const { return scene_; }
  ScriptedPlayer& player() { return *player_; }
  const GameReport& report() const { return report_; }
  // The run in progress, if any.
  const RunReport* currentRun() const { return runOpen_ ? &report_.runs.back() : nullptr; }

 private:
  void OnGameStart();
  void Watch();
  void CloseRun(const std::string& outcome);
  // Folds the manager's tile count into the run's: the crash report of an endless run clears it.
  void CountTiles();
  void Finish();

  HeadlessGameOptions options_;
  World world_;
  // The world's store when the progress is kept on disk.
  FileKeyValueStore* fileStore_ = nullptr;
  GameScene scene_;
  std::unique_ptr<ScriptedPlayer> player_;
  GameReport report_;
  bool runOpen_ = false;
  int runStartFrame_ = 0;
  // Where the frame limit of the current run counts from.
  int limitFrom_ = 0;
  // The run's tiles from before the manager's count was last cleared, and that count as last seen.
  int tilesBeforeClear_ = 0;
  int tilesSeen_ = 0;
  double runStartTime_ = 0.0;
  int gemsAtStart_ = 0;
  bool wasRunning_ = false;
  bool wasComplete_ = false;
  int levelsFinished_ = 0;
  bool done_ = false;
  bool quit_ = false;
};

// The report as the app prints it; `mode` says where the game ran.
std::string FormatReport(const GameReport& report, const char* mode = "headless");
// The job's exit status: 1 when the progress could not be saved, 128 + the signal when a
// signal ended the job, else 0.
int ExitStatus(const GameReport& report);

}  // namespace engine
