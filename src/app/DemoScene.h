#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace demo {

// The engine's own demo: a few objects with behaviours and timed routines, run headless
// so that `./play` shows the frame loop working until a game scene exists.
void BuildDemoScene(engine::World& world, std::vector<std::string>& report);

}  // namespace demo
