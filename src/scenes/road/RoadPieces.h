#pragma once

#include <memory>

namespace engine {

class GameObject;
class Material;
class TurnTileController;
class World;

// The turning road's pieces of a scene, shared by the game scene and the test scenes:
// the tile template, the start tile and the road's controller. Built in this order.

struct RoadMaterials {
  std::shared_ptr<Material> road;
  std::shared_ptr<Material> wall;
  std::shared_ptr<Material> prop;
};

// How many variants of each kind the tile template carries. The defaults are the game's,
// which are also the least the tile behaviour needs; fewer show what it does when short.
struct TileVariants {
  int shapes = 5;
  int staticObstacles = 3;
  int movingObstacles = 5;
  int finishParts = 4;
};

// The turning road's tile "TurnBackGround1", saved inactive so its copies wake only when the
// road shows them. Children: 0 the exit point, 1 the shapes, 2 the static obstacles, 3 the
// moving obstacles, 4 the finish, 5 the tile start volume, 6 the push trigger.
//   shapes   "Shape0".."Shape4": straight, +a, -a, +2a, -2a (a the tile's turn angle), each
//            with 0 its exit marker "End", 1 the obstacle anchor, then its road pieces and
//            side volumes, on the straight one a volume tagged "Accelerate" behind the
//            obstacle, and last the tile end volume
//   static   "BarrierMiddle", "BarrierLeft", "BarrierRight": volumes tagged "Obstacle"
//   moving   "SlideRight", "SlideLeft", "Swinger", "Spinner", "PopUp": kinematic bodies with
//            volumes tagged "Obstacle", in the order the obstacle rules pick them
//   finish   "FinishLine" (a volume tagged "Finish Line"), "FinishArch", "FinishFlags",
//            "FinishHiddenPart"
GameObject* BuildTileTemplate(World& world, const RoadMaterials& materials, const TileVariants& variants = {});

// The fixed first link of the chain, under the vehicle's start, hidden in the menus: child 0
// is where the first tile is laid.
GameObject* BuildStartTile(World& world, const RoadMaterials& materials);

struct TurnTileControllerOptions {
  int poolSize = 10;
  int initialTileCount = 8;
};
// The road's controller under the gameplay root, laying copies of the tile template from the
// start tile.
TurnTileController* BuildTurnRoad(World& world, GameObject* gameplayRoot, GameObject* tileTemplate,
                                  GameObject* startTile, const TurnTileControllerOptions& options = {});

}  // namespace engine
