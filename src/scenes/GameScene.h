#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "scenes/manager/ManagerPieces.h"

namespace engine {

class AdMediationManager;
class Animator;
class AudioSource;
class Button;
class CasualGameManager;
class GameObject;
class SmoothFollow;
class StartGameOnAnimationEnd;
class SwipeController;
class TileController;
class TurnTileController;
class Transform;
class World;
class turnPlayerScript;

// Which of the game's two roads the scene carries; the manager, its screens and the vehicle
// models are the same in both.
enum class RoadKind { Turning, Straight };

struct GameSceneOptions {
  RoadKind road = RoadKind::Turning;
  // Vehicle models in the manager's list; the game needs at least two.
  int vehicleModels = 3;
  // Seconds the splash animation stays in "Wave2".
  float splashWaveSeconds = 1.2f;
  // The maker's privacy page, which the consent dialog's privacy button opens; empty: none,
  // and the button says so in the log.
  std::string privacyPolicyUrl;
  // Ends the load at once; off, the caller may change the scene first and calls EndLoad.
  bool wake = true;
};

// The game scene built in code: what the game's editor scene holds, laid out by the scene
// contracts of the behaviours. The handles are what the app, its scripted player, the tests
// and the benchmark reach in; the behaviours themselves find each other as in the game.
struct GameScene {
  GameObject* managerObject = nullptr;
  CasualGameManager* manager = nullptr;
  AdMediationManager* link = nullptr;
  AudioSource* music = nullptr;

  GameObject* splash = nullptr;
  StartGameOnAnimationEnd* intro = nullptr;
  Animator* splashAnimator = nullptr;

  GameSceneButtons buttons;

  // Under the gameplay root, off until a run begins.
  GameObject* gameplayRoot = nullptr;
  GameObject* player = nullptr;
  turnPlayerScript* vehicle = nullptr;
  Transform* steeringPivot = nullptr;
  GameObject* obstacleActivator = nullptr;
  // The turning road's follow camera, on the game camera's mount; none on the straight road.
  SmoothFollow* follow = nullptr;
  TurnTileController* road = nullptr;
  // The fixed first link of the road, and the tile template the road's pool copies.
  GameObject* startTile = nullptr;
  GameObject* tileTemplate = nullptr;

  // The straight road's scene: its vehicle, its controller and the templates "Background1"
  // to "Background10"; the turning road's handles above stay null there, startTile aside.
  RoadKind roadKind = RoadKind::Turning;
  SwipeController* swipeVehicle = nullptr;
  TileController* straightRoad = nullptr;
  std::vector<GameObject*> straightTemplates;

  // Every contract breach the validation found, by name; empty for a sound scene.
  std::vector<std::string> breaches;
};

// Builds the scene inside a load (BeginLoad ... EndLoad) and validates it; every breach is
// logged and kept in `breaches`. The world's stores and services should be set before.
GameScene BuildGameScene(World& world, const GameSceneOptions& options = {});

// The contract of the built scene, piece by piece (the same checks the test scenes run on
// the pieces they build), and every Required field left unset. One line per breach.
std::vector<std::string> ValidateGameScene(const GameScene& scene);

// Where a tap lands on a button: the centre of its screen rectangle.
Vector2 TapPoint(const Button& button);

}  // namespace engine
