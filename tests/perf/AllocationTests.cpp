// Counts every heap allocation of this test binary (the global operator new is replaced
// here), so a warm frame of the game that allocates anything shows. Counts are exact and
// repeat from run to run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "app/HeadlessGame.h"
#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "track/TurnTileController.h"

namespace {

bool counting = false;
long long allocations = 0;

}  // namespace

// Every form the standard library may call, so that each allocation is counted once and
// freed by its own kind.
namespace {
void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    const long long before = allocations;
    counting = warm;
    game.Step();
    counting = false;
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
