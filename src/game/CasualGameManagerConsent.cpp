#include "game/CasualGameManager.h"

// Empty until the consent dialog and the rating prompt are built.

namespace engine {

void CasualGameManager::GDPRClicked() {}
void CasualGameManager::GdprShowMoreInfo() {}
void CasualGameManager::UpdateGDPR(bool) {}
void CasualGameManager::OpenPrivacyPolicy() {}
void CasualGameManager::RateGame() {}
void CasualGameManager::CloseRatePopUp() {}
void CasualGameManager::ShowRatePopUp() {}

}  // namespace engine
