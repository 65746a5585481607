#include "game/CasualGameManager.h"

// Empty until the colour theme is built.

namespace engine {

Color CasualGameManager::RandomDistinctHueColor(float, float) { return Color::white(); }
Color CasualGameManager::HueShiftedColor(Color color, float, float, int) { return color; }
Color CasualGameManager::InfiniteStageColor(int) { return Color::white(); }
int CasualGameManager::GetNextColorEnumerator(int) { return 0; }
Color CasualGameManager::SelectNextBackGroundColor(int) { return Color::white(); }
void CasualGameManager::ApplyLevelTheme() {}
void CasualGameManager::ChangeBackColorsGradually(float) {}
void CasualGameManager::BuildPalettes() {}

Routine CasualGameManager::FadeLevelColorRoutine(Color, Color, float) { co_return; }
Routine CasualGameManager::ChangeBackColorsRoutine(float) { co_return; }

}  // namespace engine
