#include "game/CasualGameManager.h"

// Empty until the run's progress, crash and end are built.

namespace engine {

void CasualGameManager::LevelProgressUpdate() {}
void CasualGameManager::UpdatePoints() {}
void CasualGameManager::GemCollect() {}
void CasualGameManager::ObstaclePass() {}
void CasualGameManager::ShakeGround(float) {}
bool CasualGameManager::LetShieldTakeTheHit() { return false; }
void CasualGameManager::UpdateShield() {}
void CasualGameManager::LevelCompleted() {}
void CasualGameManager::NextLevelClicked() {}
void CasualGameManager::Crashed() {}
void CasualGameManager::InfiniteLevelCrashInfo() {}
void CasualGameManager::EndLevel(bool) {}
void CasualGameManager::ContinueToNextLevel() {}

Routine CasualGameManager::EndAfterCrashRoutine() { co_return; }
Routine CasualGameManager::ReturnToMenuRoutine() { co_return; }

}  // namespace engine
