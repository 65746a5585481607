#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "platform/world/World.h"

int main() {
  std::vector<std::string> report;  // outlives the world: its teardown still runs hooks
  engine::World world;
  demo::BuildDemoScene(world, report);

  constexpr float kFrameTime = 1.0f / 60.0f;
  constexpr int kFrames = 6 * 60;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) world.Step(kFrameTime);
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - begin;

  std::printf("Engine demo scene, headless: %d frames of %.4f s\n", kFrames, kFrameTime);
  for (const auto& line : report) std::printf("  %s\n", line.c_str());
  std::printf("Simulated %.2f s (scaled clock %.2f s) in %.3f s of real time: %.0f frames per second\n",
              world.time().unscaledTime(), world.time().time(), real.count(),
              real.count() > 0 ? kFrames / real.count() : 0.0);
  return 0;
}
