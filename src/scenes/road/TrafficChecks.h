#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneCheck;
class TileController;
class TurnTileController;

// The part of the scene contract that the traffic, gems, debris, obstacle meshes and markers
// of one tile template hold to: every lane stands on one of the tile's variants under
// `variantRoots` (its cars draw as the variant is shown, in the tile's order of draws) and
// holds car slots facing
// along it, each with a volume tagged "Obstacle" and nothing under it; every gem has its
// visual and an untagged volume; `leastDepth` is how deep along the road those volumes must
// be. Every piece of debris is a body with a collider and a silent audio source, under a
// part of the tile that starts hidden; every mesh changer has a mesh of one of the four
// kinds; every pass marker an untagged volume. The template carries at least one of each.
void CheckTileTraffic(const GameObject& tile, const std::vector<const GameObject*>& variantRoots,
                          float leastDepth, const std::string& name, SceneCheck& check);

// The same on the turning road's template and on the straight road's ten.
void CheckTurnTileTraffic(const TurnTileController* road, SceneCheck& check);
void CheckStraightTileTraffic(const TileController* road, float topSpeed, SceneCheck& check);

}  // namespace engine
