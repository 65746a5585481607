#pragma once

#include <memory>

namespace engine {

class GameObject;
class Material;
class World;

// What both roads' tiles carry beside their road and obstacles: traffic lanes crossing
// them, gems, debris in the hazards that explode, obstacle meshes that follow the level,
// lasers along the spinning bars and pass markers behind the blocks. Added to the tile
// templates once they are built, so every pooled copy carries them.

struct TrafficLooks {
  std::shared_ptr<Material> gem;
  std::shared_ptr<Material> laser;
  std::shared_ptr<Material> debris;
};
TrafficLooks MakeTrafficLooks();

// The turning road's template (BuildTileTemplate's layout): rows of gems on the straight shape
// behind its obstacle and on the entries of the two normal turns; a sixth moving obstacle,
// "Crossing", a lane of two cars across the road, drawn only by the rule that draws from every
// moving obstacle; debris in "PopUp", a laser along the long arm of "Spinner", a mesh changer
// on every obstacle and a pass marker behind every static one.
void AddTrafficToTurnTile(World& world, GameObject& tile, const TrafficLooks& looks);

// A straight road's template (BuildStraightTemplate's layout): rows of gems on "Plain0",
// "AccelerateStrip" and "BrakeStrip"; a twelfth regular obstacle, "Crossing", a lane of two cars
// across the road; debris in the bar that "HiddenBar" shows, a laser along "TurningBar", a mesh
// changer on every obstacle with a mesh and a pass marker behind every block.
void AddTrafficToStraightTile(World& world, GameObject& tile, const TrafficLooks& looks);

}  // namespace engine
