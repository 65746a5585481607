/*
 * Turns the command line into one of three jobs, the demo, a small scene or the whole game, and
 * runs it headless or in a window. main parses the options, installs the stop signal handlers and
 * picks the job; Choose then decides between the job's headless and window runners. A window
 * runner has to return -1 before it starts any of the job, because Choose may run the headless one
 * after it. Whatever the runner returns in the end becomes the exit status of the process.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/HeadlessGame.h"
#include "platform/device/StopSignal.h"
#include "app/ScenePlay.h"
#include "app/window/WindowGame.h"
#include "app/window/WindowScene.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/world/World.h"

namespace {

constexpr float kDemoFrameTime = 1.0f / 60.0f;
// 360 steps of 1/60 s make six simulated seconds, however long they take in real time.
constexpr int kDemoFrames = 6 * 60;

// Either variable is enough, and one set to an empty string counts as unset. This is only a hint
// that a desktop is there: opening the window can still fail, which Choose handles.
bool DisplayPresent() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

// A window was asked for: no falling back to headless then.
bool WindowForced(const engine::AppOptions& app) {
  return app.window || app.autoplay || !app.screenshot.empty();
}

// The headless option wins over every request for a window; with no request either way, the
// display decides.
bool WantsWindow(const engine::AppOptions& app) {
  return !app.headless && (WindowForced(app) || DisplayPresent());
}

// Runs in the window when one is wanted; when none opens, falls back to headless unless
// the window was asked for. `window` gives -1 when no window could be opened.
int Choose(const engine::AppOptions& app, const std::function<int()>& headless, const std::function<int()>& window) {
  if (!WantsWindow(app)) return headless();
  const int result = window();
  // Any status from zero up is final, a failing 2 included: the window did open, so the job must
  // not run a second time headless.
  if (result >= 0) return result;
  if (WindowForced(app)) return 1;
  std::fprintf(stderr, "Playing headless instead\n");
  return headless();
}

// Follows the shell's convention for a process ended by a signal: an interrupt, signal 2, gives
// 130. Without a signal the status is 0.
int StopStatus() {
  const int signal = engine::StopSignalReceived();
  return signal != 0 ? 128 + signal : 0;
}

engine::WindowSceneOptions SceneWindowOptions(const engine::AppOptions& app) {
  engine::WindowSceneOptions options;
  options.autoplay = app.autoplay;
  // The frame count is passed on only when it was given on the command line, so the default in
  // app.frames doesn't limit a scene; 0 stands for not given.
  options.maxFrames = app.framesGiven ? app.frames : 0;
  options.shell.screenshot = app.screenshot;
  options.shell.fixedStep = !app.screenshot.empty();
  return options;
}

void PrintDemoReport(const std::vector<std::string>& report, const engine::World& world, int frames,
                     const char* mode, double realSeconds) {
  std::printf("Engine demo scene, %s: %d frames of %.4f s\n", mode, frames, kDemoFrameTime);
  for (const auto& line : report) std::printf("  %s\n", line.c_str());
  // A measured time of zero would divide by zero, so the rate then prints as 0; 360 frames in 0.5
  // s print 720.
  std::printf("Simulated %.2f s (scaled clock %.2f s) in %.3f s of real time: %.0f frames per second\n",
              world.time().unscaledTime(), world.time().time(), realSeconds,
              realSeconds > 0 ? frames / realSeconds : 0.0);
}

int RunDemoHeadless() {
  std::vector<std::string> report;  // outlives the world: its teardown still runs hooks
  engine::World world;
  demo::BuildDemoScene(world, report);

  const auto begin = std::chrono::steady_clock::now();
  int frames = 0;
  // A stop signal is noticed between steps, so the step under way completes and the report still
  // prints, with the number of frames really run.
  while (frames < kDemoFrames && engine::StopSignalReceived() == 0) {
    world.Step(kDemoFrameTime);
    ++frames;
  }
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - begin;
  PrintDemoReport(report, world, frames, "headless", real.count());
  return StopStatus();
}

int RunDemoWindow(const engine::AppOptions& app) {
  engine::WindowSceneOptions options = SceneWindowOptions(app);
  // Left to itself the demo runs as long as headless.
  if (app.autoplay && !app.framesGiven) options.maxFrames = kDemoFrames;
  std::vector<std::string> report;
  engine::WindowScene window(std::move(options));
  if (!window.ok()) {
    std::fprintf(stderr, "No window: %s\n", window.error().c_str());
    return -1;
  }
  // Declared after the report and the window, so it is destroyed before them: its teardown can
  // still write to the one and finds the other open.
  engine::World world;
  demo::BuildDemoScene(world, report);
  const auto begin = std::chrono::steady_clock::now();
  window.Begin(world);
  // The body is empty because Frame does the work; the loop ends when it returns false or a signal
  // has arrived.
  while (engine::StopSignalReceived() == 0 && window.Frame(world)) {
  }
  window.End(world);
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - begin;
  PrintDemoReport(report, world, window.frames(), "in a window", real.count());
  return StopStatus();
}

int RunDemo(const engine::AppOptions& app) {
  return Choose(app, [] { return RunDemoHeadless(); }, [&] { return RunDemoWindow(app); });
}

int RunSceneHeadless(const engine::AppOptions& app) {
  engine::ScenePlayReport report;
  // A scene that can't be played ends with 2, the status main also gives for a bad command line,
  // and prints no report.
  if (!engine::PlaySmallScene(app.scene, app.seed, report)) return 2;
  std::fputs(engine::FormatSceneReport(report).c_str(), stdout);
  return 0;
}

// The window is checked before PlaySmallScene is called, so after a -1 the headless run starts the
// scene from its beginning.
int RunSceneWindow(const engine::AppOptions& app) {
  engine::WindowScene window(SceneWindowOptions(app));
  if (!window.ok()) {
    std::fprintf(stderr, "No window: %s\n", window.error().c_str());
    return -1;
  }
  engine::ScenePlayReport report;
  if (!engine::PlaySmallScene(app.scene, app.seed, report, &window)) return 2;
  std::fputs(engine::FormatSceneReport(report).c_str(), stdout);
  return StopStatus();
}

int RunScene(const engine::AppOptions& app) {
  return Choose(app, [&] { return RunSceneHeadless(app); }, [&] { return RunSceneWindow(app); });
}

// Shared by RunGame and RunWindow, so both start the same job from the same saved progress;
// RunWindow then changes only the frame limit.
engine::HeadlessGameOptions GameOptions(const engine::AppOptions& app) {
  engine::HeadlessGameOptions options;
  options.seed = app.seed;
  // A save directory of "saves" gives saves/prefs.txt; without one the store's default path is
  // used.
  options.saveFile = app.saveDir.empty() ? engine::FileKeyValueStore::DefaultPath()
                                         : std::filesystem::path(app.saveDir) / "prefs.txt";
  options.level = app.level;
  options.endless = app.endless;
  options.scene.road = app.road;
  options.levels = app.levels;
  options.maxFrames = app.frames;
  options.scene.privacyPolicyUrl = app.privacyUrl;
  return options;
}

int RunGame(const engine::AppOptions& app) {
  engine::HeadlessGame game(GameOptions(app));
  const engine::GameReport& report = game.Run();
  std::fputs(engine::FormatReport(report).c_str(), stdout);
  return engine::ExitStatus(report);
}

// -1: no window could be opened.
int RunWindow(const engine::AppOptions& app) {
  engine::WindowGameOptions options;
  options.game = GameOptions(app);
  options.autoplay = app.autoplay;
  // By hand a session lasts until the window closes.
  if (!app.framesGiven && !app.autoplay) options.game.maxFrames = std::numeric_limits<int>::max();
  options.shell.screenshot = app.screenshot;
  options.shell.fixedStep = !app.screenshot.empty();
  engine::WindowGame game(std::move(options));
  if (!game.ok()) {
    std::fprintf(stderr, "No window: %s\n", game.error().c_str());
    return -1;
  }
  // Run returns nothing, so the report is read from the game, which still exists here although it
  // has already quit.
  game.Run();
  std::fputs(engine::FormatReport(game.game().report(), "in a window").c_str(), stdout);
  return engine::ExitStatus(game.game().report());
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  // argc may be 0, in which case argv[0] holds no name to read.
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "velloway";
  if (!engine::ParseAppOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), engine::AppUsage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::AppUsage(program).c_str(), stdout);
    return 0;
  }
  // Installed before any job starts, since the demo loops poll for the signal and StopStatus reads
  // it afterwards.
  engine::InstallStopSignalHandlers();
  // The order settles combined options: the demo wins over a named scene, and a scene over the
  // game.
  if (options.demo) return RunDemo(options);
  if (!options.scene.empty()) return RunScene(options);
  return Choose(options, [&] { return RunGame(options); }, [&] { return RunWindow(options); });
}
