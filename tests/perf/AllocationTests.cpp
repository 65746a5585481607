// Counts every heap allocation of this test binary (the allocation counter replaces the
// global operator new), so a warm frame of the game that allocates anything shows. Counts
// are exact and repeat from run to run.
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessGame.h"
#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"
#include "track/TurnTileController.h"

namespace engine {
namespace {

// The job ./play runs, scripted player included: two career levels in a row. Once the
// vehicle has passed as many tiles as the road's pool holds, every tile has been laid,
// shown, hidden and laid again; from then on until the level's end no frame allocates.
TEST(Allocations, WarmFramesOfACareerRunAllocateNothing) {
  LogCapture quiet;
  HeadlessGameOptions options;
  options.seed = 42;
  options.level = 0;
  options.levels = 2;
  HeadlessGame game(options);
  const CasualGameManager& manager = *game.scene().manager;
  const int poolSize = game.scene().road->poolSize;
  int frame = 0, warmFrames = 0;
  long long warmAllocations = 0;
  std::string allocatingFrames;
  while (!game.done() && frame < 20000) {
    ++frame;
    const bool warm = game.currentRun() && manager.tilesPassed >= poolSize;
    const long long before = allocation_counter::Count();
    allocation_counter::SetCounting(warm);
    game.Step();
    allocation_counter::SetCounting(false);
    const long long allocations = allocation_counter::Count();
    // The frame that ends the level (saves, the level-complete panel) is not a warm frame.
    if (!warm || !game.currentRun()) continue;
    ++warmFrames;
    if (allocations == before) continue;
    warmAllocations += allocations - before;
    allocatingFrames += " " + std::to_string(frame) + ":" + std::to_string(allocations - before);
  }
  ASSERT_EQ(game.report().runs.size(), 2u);
  EXPECT_EQ(game.report().runs[1].outcome, "finished");
  EXPECT_GT(warmFrames, 400);
  EXPECT_EQ(warmAllocations, 0) << "frame:allocations" << allocatingFrames;
}

}  // namespace
}  // namespace engine
