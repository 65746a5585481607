#pragma once

#include "scenes/road/RoadPieces.h"

namespace engine {

class GameObject;
class SceneCheck;
class TurnTileController;

// The road's part of the scene contract. A tile template must chain: every shape's road
// pieces run end to end from the tile's entry to its exit marker, with walls on both sides
// and edges beyond; every volume the vehicle must not skip is deep enough for a step at top
// speed; the tile start is entered before the push trigger. `variants` are the counts the
// template was built with (the game's by default).
void CheckTileTemplate(const GameObject& tile, SceneCheck& check, const TileVariants& variants = {});
// The controller under the gameplay root, with its start tile and its template.
void CheckTurnRoad(const TurnTileController* road, const GameObject* gameplayRoot, SceneCheck& check,
                   const TileVariants& variants = {});

}  // namespace engine
