#pragma once

#include <vector>

#include "scenes/road/RoadPieces.h"

namespace engine {

class GameObject;
class TileController;
class World;

// The straight road's pieces of a scene, shared by the game scene and the test scenes: the
// ten tile templates, the start tile and the road's controller.

// The straight road's tile "Background<level>", saved inactive so its copies wake only when
// the road shows them. On its root a kinematic body (its volumes never pair with each other)
// and the floor volume tagged "Floor" under the whole tile. Children:
//   0 "Exit"              the exit point, a tile length ahead
//   1 "Grounds"           "Plain0", "Plain1", "AccelerateStrip", "BrakeStrip": the road with its
//                         rails, the last two with a speed zone across it
//   2 "SpecialObstacles"  "FallingBlocks" (five) and "FallingPair" (two): falling-block groups
//   3 "Obstacles"         eleven obstacle kinds, each a DynamicObstacleScript: "BlockLeft",
//                         "BlockMiddle", "BlockRight", "SlideToMiddle", "SlideFromLeft",
//                         "RisingBarrier", "SinkingWall", "TurningBar", "TippingPole", "Posts",
//                         "HiddenBar"
//   4 "Finish"            "FinishLine" (a volume tagged "Finish Line") and its arch, hidden
//   5 "LevelGate"         the gate's arch, hidden
GameObject* BuildStraightTemplate(World& world, int level, const RoadMaterials& materials);

// The fixed first link of the chain: child 0, behind the vehicle, is where the first tile goes.
GameObject* BuildStraightStartTile(World& world);

struct StraightRoadOptions {
  int templates = 10;
  int poolSize = 10;
  int initialTileCount = 8;
};
struct StraightRoad {
  TileController* controller = nullptr;
  std::vector<GameObject*> templates;
  GameObject* startTile = nullptr;
};
// The templates, the start tile and the controller, outside the gameplay root, laying copies
// from the start tile; `boostEffect` (may be null) shows when an accelerate zone takes hold.
StraightRoad BuildStraightRoad(World& world, const RoadMaterials& materials, GameObject* boostEffect,
                               const StraightRoadOptions& options = {});

}  // namespace engine
