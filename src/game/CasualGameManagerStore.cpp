#include "game/CasualGameManager.h"

// Empty until the vehicle store is built.

namespace engine {

void CasualGameManager::RefreshVehicleGoals() {}
void CasualGameManager::PlayerSelectClicked(int) {}
void CasualGameManager::ChangeVehicle(int) {}
void CasualGameManager::ResetSelectedVehicle() {}
void CasualGameManager::SelectVehicle() {}
void CasualGameManager::VehicleCanvas() {}
void CasualGameManager::StoreCanvas() {}
void CasualGameManager::UpdateNewVehiclesBadge() {}
void CasualGameManager::BuildVehicleStore() {}

Routine CasualGameManager::DoubleTapWindowRoutine() { co_return; }
Routine CasualGameManager::SpinVehiclePreviewRoutine() { co_return; }

}  // namespace engine
