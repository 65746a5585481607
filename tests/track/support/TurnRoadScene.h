#pragma once

#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "hazards/NewDynamicObstacle.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/road/RoadPieces.h"
#include "track/TurnTileController.h"
#include "track/TurnTileScript.h"

namespace enginetest {

struct TurnRoadOptions {
  // Fewer variants than the game's show what the tile does when short of them.
  engine::TileVariants tile;
  // A pool smaller than the road is a breach the validation expects.
  int poolSize = 10;
  int initialTileCount = 8;
};

// The turning road's scene, built from the game scene's own pieces (scenes/road): the tile
// template, the start tile and the controller under the gameplay root; and the manager's
// object with only what the road reads of it (background and road detail meshes, the shield
// icon, the gameplay root), its other fields left unset. Once built, the scene runs the game
// scene's checks of these pieces and fails the test on any breach. Built in a load; Wake()
// ends it and runs the first frame, after which a test starts runs with the helpers below
// and steps frames by hand.
class TurnRoadScene {
 public:
  explicit TurnRoadScene(TurnRoadOptions options = {});
  TurnRoadScene(const TurnRoadScene&) = delete;
  TurnRoadScene& operator=(const TurnRoadScene&) = delete;

  void Wake();
  void Step(float deltaTime = 1.0f / 60.0f, int frames = 1);

  // What a level start does to the road's state, in the manager's order: GameEnd with
  // levelRunning clear, seeds from the level, counters cleared, gameplay root off and on,
  // levelRunning set.
  void StartCareerLevel(int level, int levelLength = 25);
  void StartEndlessRun(int stage, int levelSeed = 1234, int backgroundSeed = 4321);
  // A resume after a crash: the gameplay root off and on with resumedRun set.
  void ResumeRun();

  // The live tiles in road order, followed exit to entry; stops where the chain breaks.
  std::vector<engine::TurnTileScript*> RoadTiles() const;
  // The vehicle enters the first road tile it has not entered yet; one frame passes.
  void EnterNextTile();
  // Name of the obstacle variant shown on the tile, "" for none.
  static std::string ObstacleName(const engine::TurnTileScript& tile);
  // Index of the shown shape variant, -1 for none.
  static int ShownShape(const engine::TurnTileScript& tile);

  engine::World world;
  engine::GameObject* managerObject = nullptr;
  engine::CasualGameManager* manager = nullptr;
  engine::GameObject* gameplayRoot = nullptr;
  engine::TurnTileController* controller = nullptr;
  engine::GameObject* startTile = nullptr;
  engine::GameObject* tileTemplate = nullptr;

 private:
  void BeginRoad();
  void Validate(const TurnRoadOptions& options) const;
};

}  // namespace enginetest
