#pragma once

#include <cstdlib>

namespace engine {

// No display is needed: SDL's offscreen driver draws with Mesa's software renderer, and the
// dummy sound driver plays into nothing, so the tests run alike on every machine.
inline void UseOffscreenDrivers() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("LP_NUM_THREADS", "2", 0);
}

}  // namespace engine
