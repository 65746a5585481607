#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/HeadlessGame.h"
#include "platform/device/StopSignal.h"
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

int RunGame(const engine::AppOptions& app) {
  engine::HeadlessGameOptions options;
  options.seed = app.seed;
  options.saveFile = app.saveDir.empty() ? engine::FileKeyValueStore::DefaultPath()
                                         : std::filesystem::path(app.saveDir) / "prefs.txt";
  options.level = app.level;
  options.endless = app.endless;
  options.levels = app.levels;
  options.maxFrames = app.frames;

  engine::HeadlessGame game(options);
  const engine::GameReport& report = game.Run();
  std::fputs(engine::FormatReport(report).c_str(), stdout);
  return engine::ExitStatus(report);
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
  return RunGame(options);
}
