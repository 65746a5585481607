#pragma once

#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "track/TileController.h"
#include "track/TileScript.h"

namespace enginetest {

struct StraightRoadOptions {
  int templates = 10;
  int poolSize = 10;
  int initialTileCount = 8;
  // Start to exit of every tile, along its forward axis.
  float tileLength = 40.0f;
  int backgrounds = 2;
  int specialObstacles = 1;
  int regularObstacles = 3;
};

// The straight road's scene: a manager with its gameplay root, the controller outside the
// root, the start tile (child 0 "Exit" at the origin) and the ten inactive tile templates
// "Background1".."Background10". Each template's children, in order: 0 "Exit" at tileLength
// ahead, 1 "Backgrounds" ("Background0"..), 2 "SpecialObstacles" ("Special0"..), 3
// "Obstacles" ("Regular0"..), 4 "Finish" (with a "Finish Line" volume), 5 "LevelGate".
// Built in a load; Wake() ends it and runs the first frame, then a test starts runs with
// the helpers below and steps frames by hand.
class StraightRoadScene {
 public:
  explicit StraightRoadScene(StraightRoadOptions options = {});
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
  // Name of the shown obstacle variant, "" for none.
  static std::string ObstacleName(const engine::TileScript& tile);

  engine::World world;
  engine::GameObject* managerObject = nullptr;
  engine::CasualGameManager* manager = nullptr;
  engine::GameObject* gameplayRoot = nullptr;
  engine::TileController* controller = nullptr;
  engine::GameObject* startTile = nullptr;
  std::vector<engine::GameObject*> templates;
  StraightRoadOptions options;

 private:
  engine::GameObject* BuildTemplate(int level);
  void Restart(bool resumed);
};

}  // namespace enginetest
