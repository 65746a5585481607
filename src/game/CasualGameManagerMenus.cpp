#include "game/CasualGameManager.h"

// Empty until the menus and popups are built.

namespace engine {

void CasualGameManager::CloseAllCanvases() {}
void CasualGameManager::EnableMainMenu() {}
void CasualGameManager::MenuCanvas() {}
void CasualGameManager::GameCanvas() {}
void CasualGameManager::SettingsScreen() {}
void CasualGameManager::SelectGameTypeCanvas() {}
void CasualGameManager::MissionCanvas() {}
void CasualGameManager::InfoClicked() {}
void CasualGameManager::CloseInfoPopup() {}
void CasualGameManager::ShowSystemMessaging(std::string) {}
void CasualGameManager::HideSystemMessaging() {}
void CasualGameManager::ReOpenSystemMessaging() {}
void CasualGameManager::CloseExitPopUp() {}
void CasualGameManager::MessagePlayer(std::string, float) {}
void CasualGameManager::QuitGame() {}
void CasualGameManager::BuildMissionButtons() {}
void CasualGameManager::RefreshMissionButtons() {}
void CasualGameManager::MissionClicked(int) {}

Routine CasualGameManager::ShowMessageRoutine(std::string, float) { co_return; }

}  // namespace engine
