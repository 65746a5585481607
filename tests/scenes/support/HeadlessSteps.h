#pragma once

#include <functional>

#include "app/HeadlessGame.h"
#include "game/CasualGameManager.h"

namespace enginetest {

// Steps the job until the predicate holds; false when it did not within the frames.
inline bool StepUntil(engine::HeadlessGame& game, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    game.Step();
  }
  return done();
}

// Past the splash, on the main menu.
inline bool InMainMenu(const engine::CasualGameManager& m) {
  return !m.splashScreen->activeSelf() && m.menuPanel->activeSelf();
}

}  // namespace enginetest
