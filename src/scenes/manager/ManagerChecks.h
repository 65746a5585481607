#pragma once

namespace engine {

class CasualGameManager;
class SceneCheck;
class StartGameOnAnimationEnd;
struct GameSceneButtons;

// The manager's part of the scene contract, piece by piece; the game scene runs them all,
// a test scene those of the pieces it builds.

// The manager's object: the manager, its advertising link, a music source not playing on awake.
void CheckManagerObject(const CasualGameManager* manager, SceneCheck& check);
// The lists the manager reads by index or by name.
void CheckManagerAssets(const CasualGameManager& manager, SceneCheck& check);
// The child paths the theme tints and the layouts of the button templates.
void CheckScreens(const CasualGameManager& manager, SceneCheck& check);
// Every button the player taps: there, with a handler and a rectangle to tap.
void CheckButtons(const GameSceneButtons& buttons, SceneCheck& check);
// The intro under the splash screen, on an animator with "Wave2" in its first layer.
void CheckSplash(const CasualGameManager& manager, const StartGameOnAnimationEnd* intro, SceneCheck& check);
// The gameplay root is off at load: a run begin switches it on.
void CheckManagerWorld(const CasualGameManager& manager, SceneCheck& check);

}  // namespace engine
