#pragma once

namespace engine {

class GameObject;
class SceneCheck;
class TileController;

// The straight road's part of the scene contract. `topSpeed` is the fastest the road runs
// (the manager's base speed and the larger of its zone amounts): every volume the vehicle
// must meet is deep enough, with the vehicle's own depth, for a long frame at that speed.

// The fastest the road runs with these manager settings.
float StraightTopSpeed(float baseSpeed, float speedUpAmount, float slowDownAmount);

// One template: its name, its six children, the floor under it, speed zones of both kinds,
// at least two obstacle variants, the finish line, every falling-block group of two or more
// held blocks over the floor, every shown child an obstacle has.
void CheckStraightTemplate(const GameObject& tile, int level, float topSpeed, SceneCheck& check);
// The controller outside the gameplay root, its pools, start tile and ten templates.
void CheckStraightRoad(const TileController* road, const GameObject* gameplayRoot, float topSpeed, SceneCheck& check);

}  // namespace engine
