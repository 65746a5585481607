// Cost of one engine frame with many behaviours and a few running routines.
#include <benchmark/benchmark.h>

#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace {

using namespace engine;

// One of these sits on each child object, so a frame's cost includes a virtual Update and a
// transform change per tile.
class Spinner : public Behaviour {
  ENGINE_COMPONENT(Spinner, Behaviour)
 public:
  void Update() override { transform()->Rotate(Vector3::up(), 90.0f * world().time().deltaTime()); }
  // Never finishes: it sleeps a tenth of a second, about six steps of 1/60 s, and starts over.
  Routine Tick() {
    for (;;) co_await WaitForSeconds(0.1f);
  }
};

void BM_Frame(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* root = world.CreateObject("tile");
    auto* child = world.CreateObject("prop", root);
    auto* s = child->AddComponent<Spinner>();
    // Counts of 10, 100 and 500 give 1, 10 and 50 routines.
    if (i % 10 == 0) s->StartRoutine(s->Tick());
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Arg(10)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
