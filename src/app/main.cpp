#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/HeadlessGame.h"
#include "platform/device/StopSignal.h"
#include "app/ScenePlay.h"
#include "app/window/WindowGame.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/world/World.h"

namespace {

int RunDemo() {
  std::vector<std::string> report;  // outlives the world: its teardown still runs hooks
  engine::World world;
  demo::BuildDemoScene(world, report);

  constexpr float kFrameTime = 1.0f / 60.0f;
  constexpr int kFrames = 6 * 60;
  const auto begin = std::chrono::steady_clock::now();
  int frames = 0;
  while (frames < kFrames && engine::StopSignalReceived() == 0) {
    world.Step(kFrameTime);
    ++frames;
  }
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - begin;

  std::printf("Engine demo scene, headless: %d frames of %.4f s\n", frames, kFrameTime);
  for (const auto& line : report) std::printf("  %s\n", line.c_str());
  std::printf("Simulated %.2f s (scaled clock %.2f s) in %.3f s of real time: %.0f frames per second\n",
              world.time().unscaledTime(), world.time().time(), real.count(),
              real.count() > 0 ? frames / real.count() : 0.0);
  const int signal = engine::StopSignalReceived();
  return signal != 0 ? 128 + signal : 0;
}

int RunScene(const engine::AppOptions& app) {
  engine::ScenePlayReport report;
  if (!engine::PlaySmallScene(app.scene, app.seed, report)) return 2;
  std::fputs(engine::FormatSceneReport(report).c_str(), stdout);
  return 0;
}

engine::HeadlessGameOptions GameOptions(const engine::AppOptions& app) {
  engine::HeadlessGameOptions options;
  options.seed = app.seed;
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

bool DisplayPresent() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

// -1: no window could be opened.
int RunWindow(const engine::AppOptions& app) {
  engine::WindowGameOptions options;
  options.game = GameOptions(app);
  options.autoplay = app.autoplay;
  // By hand a session lasts until the window closes.
  if (!app.framesGiven && !app.autoplay) options.game.maxFrames = std::numeric_limits<int>::max();
  options.screenshot = app.screenshot;
  options.fixedStep = !app.screenshot.empty();
  engine::WindowGame game(std::move(options));
  if (!game.ok()) {
    std::fprintf(stderr, "No window: %s\n", game.error().c_str());
    return -1;
  }
  game.Run();
  std::fputs(engine::FormatReport(game.game().report(), "in a window").c_str(), stdout);
  return engine::ExitStatus(game.game().report());
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "velloway";
  if (!engine::ParseAppOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), engine::AppUsage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::AppUsage(program).c_str(), stdout);
    return 0;
  }
  engine::InstallStopSignalHandlers();
  if (options.demo) return RunDemo();
  if (!options.scene.empty()) return RunScene(options);
  const bool forced = options.window || options.autoplay || !options.screenshot.empty();
  if (options.headless || (!forced && !DisplayPresent())) return RunGame(options);
  const int result = RunWindow(options);
  if (result >= 0) return result;
  if (forced) return 1;
  std::fprintf(stderr, "Playing headless instead\n");
  return RunGame(options);
}
