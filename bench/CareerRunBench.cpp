// The game played headless by the scripted player, timed frame by frame: career level 0
// from the splash to the finish, ten career levels in a row, and a long endless run. Prints
// frames simulated per second of real time and the heap allocations per frame. A
// measurement, not a test: it checks nothing about time. Pin it to one core for steady
// figures (taskset -c N).
//
//   career_run_bench [--seed S] [--rounds N] [--levels N] [--endless-frames N]

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/HeadlessGame.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"
#include "vehicle/turnPlayerScript.h"

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double Sum(const std::vector<double>& values, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
  double sum = 0.0;
  for (std::size_t i = from; i < std::min(to, values.size()); ++i) sum += values[i];
  return sum;
}

bool Number(const char* text, unsigned& value) {
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// One job of the headless game, each frame's cost, and which frames belong to a run.
struct Job {
  std::vector<double> cost;       // seconds, every frame
  std::vector<double> inRun;      // seconds, frames of a run only
  std::vector<long long> allocs;  // heap allocations, every frame
  engine::GameReport report;
};

Job Play(engine::HeadlessGameOptions options, bool invincible = false) {
  Job job;
  engine::HeadlessGame game(options);
  // One endless run that lasts: walls bounce the vehicle and obstacles do not stop it.
  if (invincible && game.scene().vehicle) game.scene().vehicle->invincible = true;
  while (!game.done()) {
    const bool inRun = game.currentRun() != nullptr;
    const long long before = allocation_counter::Count();
    const auto begin = std::chrono::steady_clock::now();
    game.Step();
    const std::chrono::duration<double> cost = std::chrono::steady_clock::now() - begin;
    job.allocs.push_back(allocation_counter::Count() - before);
    job.cost.push_back(cost.count());
    if (inRun) job.inRun.push_back(cost.count());
  }
  job.report = game.report();
  return job;
}

double PerSecond(double frames, double seconds) { return seconds > 0.0 ? frames / seconds : 0.0; }

// Allocations per frame over the frames from `from` on.
double AllocationsPerFrame(const Job& job, std::size_t from) {
  long long sum = 0;
  for (std::size_t i = from; i < job.allocs.size(); ++i) sum += job.allocs[i];
  const std::size_t n = job.allocs.size() > from ? job.allocs.size() - from : 0;
  return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0;
}

void PrintRuns(const engine::GameReport& report) {
  for (const engine::RunReport& run : report.runs) {
    std::printf("    %s %d: %s after %d tiles, %d frames\n", run.endless ? "endless run" : "career level", run.level,
                run.outcome.c_str(), run.tilesPassed, run.frames);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Every heap allocation of the process is counted; the figures read the count around each frame.
  allocation_counter::SetCounting(true);
  unsigned seed = 1;
  unsigned rounds = 5;
  unsigned levels = 10;
  unsigned endlessFrames = 60000;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool ok = i + 1 < argc && ((arg == "--seed" && Number(argv[i + 1], seed)) ||
                                     (arg == "--rounds" && Number(argv[i + 1], rounds) && rounds > 0) ||
                                     (arg == "--levels" && Number(argv[i + 1], levels)) ||
                                     (arg == "--endless-frames" && Number(argv[i + 1], endlessFrames)));
    if (!ok) {
      std::fprintf(stderr, "usage: %s [--seed S] [--rounds N] [--levels N] [--endless-frames N]\n", argv[0]);
      return 2;
    }
    ++i;
  }

  // The game's log lines would be timed too.
  engine::LogCapture quiet;

  // Career level 0, from the splash to the finish, several times.
  std::vector<double> all, driving;
  double warmAllocations = 0.0, jobAllocations = 0.0;
  engine::GameReport last;
  for (unsigned round = 0; round < rounds; ++round) {
    engine::HeadlessGameOptions options;
    options.seed = seed;
    options.level = 0;
    const Job job = Play(options);
    all.insert(all.end(), job.cost.begin(), job.cost.end());
    driving.insert(driving.end(), job.inRun.begin(), job.inRun.end());
    jobAllocations = AllocationsPerFrame(job, 0);
    // From the middle of the job on, once the road's pool has been laid and cycled.
    warmAllocations = AllocationsPerFrame(job, job.allocs.size() / 2);
    last = job.report;
  }
  std::printf("Career level 0, headless, scripted player, seed %u: %u rounds of %zu frames\n", seed, rounds,
              all.size() / rounds);
  PrintRuns(last);
  std::printf("  whole run: mean %.2f us a frame, %.0f frames per second\n", Sum(all) / all.size() * 1e6,
              PerSecond(static_cast<double>(all.size()), Sum(all)));
  std::printf("  in the run: median %.2f us a frame, %.0f frames per second\n", Median(driving) * 1e6,
              PerSecond(1.0, Median(driving)));
  std::printf("  allocations per frame: %.2f over the job, %.2f over its second half\n", jobAllocations,
              warmAllocations);

  if (levels > 0) {
    engine::HeadlessGameOptions options;
    options.seed = seed;
    options.level = 0;
    options.levels = static_cast<int>(levels);
    const Job job = Play(options);
    std::printf("Career levels 0 to %u in a row: %zu frames\n", levels - 1, job.cost.size());
    std::printf("  whole job: mean %.2f us a frame, %.0f frames per second; in the runs: median %.2f us\n",
                Sum(job.cost) / job.cost.size() * 1e6, PerSecond(static_cast<double>(job.cost.size()), Sum(job.cost)),
                Median(job.inRun) * 1e6);
    std::printf("  allocations per frame: %.2f over the job, %.2f over its second half\n", AllocationsPerFrame(job, 0),
                AllocationsPerFrame(job, job.allocs.size() / 2));
  }

  if (endlessFrames > 0) {
    engine::HeadlessGameOptions options;
    options.seed = seed;
    options.endless = true;
    options.level = 6;  // endless opens once career level 5 is completed
    options.maxFrames = static_cast<int>(endlessFrames);
    const Job job = Play(options, true);
    std::printf("Endless run, the vehicle invincible so that it lasts: %zu frames\n", job.cost.size());
    PrintRuns(job.report);
    std::printf("  whole job: mean %.2f us a frame, %.0f frames per second\n", Sum(job.cost) / job.cost.size() * 1e6,
                PerSecond(static_cast<double>(job.cost.size()), Sum(job.cost)));
    // Flat: the same cost at the start and at the end.
    std::printf("  per 10,000 frames (frames per second):");
    for (std::size_t from = 0; from < job.cost.size(); from += 10000) {
      const std::size_t to = std::min(job.cost.size(), from + 10000);
      std::printf(" %.0f", PerSecond(static_cast<double>(to - from), Sum(job.cost, from, to)));
    }
    std::printf("\n  allocations per frame: %.2f over the job, %.2f over its second half\n",
                AllocationsPerFrame(job, 0), AllocationsPerFrame(job, job.allocs.size() / 2));
  }
  return 0;
}
