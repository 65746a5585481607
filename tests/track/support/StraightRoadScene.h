#pragma once

#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/road/StraightRoadPieces.h"
#include "track/TileController.h"
#include "track/TileScript.h"

namespace enginetest {

// The straight road's scene, built from the game scene's own pieces (scenes/road): the ten
// tile templates "Background1".."Background10", the start tile (child 0 "Exit" behind the
// vehicle's place) and the controller outside the gameplay root; and the manager's object
// with only what the road reads of it (the gameplay root), its other fields left unset. Once
// built, the scene runs the game scene's checks of these pieces and fails the test on any
// breach its options do not ask for. Built in a load; Wake() ends it and runs the first
// frame, then a test starts runs with the helpers below and steps frames by hand.
class StraightRoadScene {
 public:
  explicit StraightRoadScene(engine::StraightRoadOptions options = {});
  StraightRoadScene(const StraightRoadScene&) = delete;
  StraightRoadScene& operator=(const StraightRoadScene&) = delete;

  void Wake();
  void Step(float deltaTime = 1.0f / 60.0f, int frames = 1);

  // What the manager's level start does to the road: GameEnd with levelRunning clear, the
  // seeds of the level, counters cleared, the gameplay root off and on, levelRunning set,
  // GameStart.
  void StartRun(int level = 0);
  // A resume after a crash: the same with resumedRun set and the seeds and counters kept.
  void ResumeRun();

  // The live tiles, nearest the vehicle first.
  std::vector<engine::TileScript*> RoadTiles() const;
  // The background level a live copy was made from (1..10), by its name.
  static int LevelOf(const engine::TileScript& tile);

  engine::World world;
  engine::GameObject* managerObject = nullptr;
  engine::CasualGameManager* manager = nullptr;
  engine::GameObject* gameplayRoot = nullptr;
  engine::TileController* controller = nullptr;
  engine::GameObject* startTile = nullptr;
  std::vector<engine::GameObject*> templates;

 private:
  void Restart(bool resumed);
  void Validate(const engine::StraightRoadOptions& options) const;
};

}  // namespace enginetest
