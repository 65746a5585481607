#include "game/CasualGameManager.h"

// Empty until the level flow is built.

namespace engine {

void CasualGameManager::StartNewLevel() {}
void CasualGameManager::StartInfiniteLevel() {}
void CasualGameManager::RetryLevelOrInfinite() {}
void CasualGameManager::StartNextLevel() {}
void CasualGameManager::BeginRun() {}
void CasualGameManager::StartEndless() {}
void CasualGameManager::LevelUp() {}
void CasualGameManager::LevelDown() {}
void CasualGameManager::CheckLevelChangeToggle(bool) {}
void CasualGameManager::Kill() {}
void CasualGameManager::UpdateLevelLength() {}
void CasualGameManager::ShowTapToStart() {}

Routine CasualGameManager::EnableTapToStartRoutine() { co_return; }
Routine CasualGameManager::InfiniteLockedMessageRoutine() { co_return; }

}  // namespace engine
