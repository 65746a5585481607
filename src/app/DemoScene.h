#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace demo {

// The engine's own demo: a few objects with behaviours and timed routines that show the frame
// loop working, with plain shapes and a camera for a window to show them.
void BuildDemoScene(engine::World& world, std::vector<std::string>& report);

}  // namespace demo
