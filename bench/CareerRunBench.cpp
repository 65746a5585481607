// Career level 0 played headless by the scripted player, from the splash to the finish,
// timed frame by frame. Prints the median cost of one frame and the frames simulated per
// second of real time. A measurement, not a test: it checks nothing about time.
//
//   career_run_bench [--seed S] [--rounds N]

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/HeadlessGame.h"
#include "platform/core/Log.h"

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

bool Number(const char* text, unsigned& value) {
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = 1;
  unsigned rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool ok = i + 1 < argc && ((arg == "--seed" && Number(argv[i + 1], seed)) ||
                                     (arg == "--rounds" && Number(argv[i + 1], rounds) && rounds > 0));
    if (!ok) {
      std::fprintf(stderr, "usage: %s [--seed S] [--rounds N]\n", argv[0]);
      return 2;
    }
    ++i;
  }

  // The game's log lines would be timed too.
  engine::LogCapture quiet;
  std::vector<double> all, driving;
  double realSeconds = 0.0;
  int frames = 0;
  const engine::RunReport* last = nullptr;
  std::vector<engine::GameReport> reports;
  for (unsigned round = 0; round < rounds; ++round) {
    engine::HeadlessGameOptions options;
    options.seed = seed;
    options.level = 0;
    engine::HeadlessGame game(options);
    while (!game.done()) {
      const bool inRun = game.currentRun() != nullptr;
      const auto begin = std::chrono::steady_clock::now();
      game.Step();
      const std::chrono::duration<double> cost = std::chrono::steady_clock::now() - begin;
      all.push_back(cost.count());
      if (inRun) driving.push_back(cost.count());
      realSeconds += cost.count();
      ++frames;
    }
    reports.push_back(game.report());
  }
  last = reports.back().runs.empty() ? nullptr : &reports.back().runs.back();

  std::printf("Career level 0, headless, scripted player, seed %u, %u rounds of %d frames\n", seed, rounds,
              frames / static_cast<int>(rounds));
  if (last) {
    std::printf("  outcome: %s after %d tiles, %.2f s simulated in %d frames of the run\n", last->outcome.c_str(),
                last->tilesPassed, last->simulatedSeconds, last->frames);
  }
  std::printf("  median frame: %.1f us (driving %.1f us)\n", Median(all) * 1e6, Median(driving) * 1e6);
  std::printf("  simulated: %.0f frames per second of real time\n", realSeconds > 0.0 ? frames / realSeconds : 0.0);
  return 0;
}
