#include "game/CasualGameManager.h"

// Empty until the promotional video is built.

namespace engine {

void CasualGameManager::VideoCanvas() {}
void CasualGameManager::TellmarkVideoClicked() {}
void CasualGameManager::UseVideoCamera() {}
void CasualGameManager::UseGameCamera() {}
bool CasualGameManager::IsPackageInstalled(std::string) { return false; }

Routine CasualGameManager::WaitVideoPreparedRoutine() { co_return; }
Routine CasualGameManager::DelayVideoCloseRoutine() { co_return; }

}  // namespace engine
