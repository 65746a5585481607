#pragma once

#include "game/CasualGameManager.h"
#include "platform/math/Color.h"

namespace engine {

// Reaches the manager's private routines and rules, which the game starts from flows
// (the level end, the level completion) that tests of one screen need not run.
struct ManagerProbe {
  static void StartLevelFade(CasualGameManager& m, Color from, Color to, float duration) {
    m.StartRoutine(m.FadeLevelColorRoutine(from, to, duration), "FadeLevelColorRoutine");
  }
  static bool PromoVideoDue(CasualGameManager& m) { return m.PromoVideoDue(); }
  static bool IsPackageInstalled(CasualGameManager& m, const std::string& name) { return m.IsPackageInstalled(name); }
};

}  // namespace engine
