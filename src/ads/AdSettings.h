#pragma once

#include <string>

namespace engine {

// Build settings of the advertising link: a release build or a test sets them on the
// link before the scene is woken. The defaults are the values the game ships with.
struct AdSettings {
  // The game's identifier at the advertising service.
  std::string gameId = "5150372";
  // Asks the service for test advertisements.
  bool testMode = true;
  // Real seconds a started show may go without a result before it ends as failed: an
  // advertisement that never answers must not hold the game at a standstill for good.
  float showTimeoutSeconds = 60.0f;
};

}  // namespace engine
