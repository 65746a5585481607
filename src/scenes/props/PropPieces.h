#pragma once

#include <memory>

#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {

class CasualGameManager;
class GameObject;
class Material;
class Slider;
class World;
class cameraRotatescript;

// The showcase camera, the colour effects and the props, as pieces the game scene adds to the
// manager's screens, the menu world, the vehicles and the tile templates of either road.

// What every tile of a road shares: the pulsing strip material and the scrolling arrows'.
struct TilePropMaterials {
  std::shared_ptr<Material> glowStrip;
  std::shared_ptr<Material> arrows;
};
TilePropMaterials MakeTilePropMaterials();

struct TilePropOptions {
  // How far from the road's centre line the roadside props stand.
  float roadSide = 12.5f;
  // The props stand on the first stretch of the tile, straight in every shape of it.
  float stretch = 12.0f;
};
// The child "Props" appended to a tile template, so every copy the road lays carries it: the
// strips either side, glowing with one shared material; the arrows scrolling on the road; a
// beacon placed by draws of the obstacle sequence at every showing, turned further at random,
// with its spinning lamp and a halo in the strips' colour; a marker bobbing beside the road.
GameObject* AddTileProps(World& world, GameObject* tile, const TilePropMaterials& materials,
                         const TilePropOptions& options = {});

// The menu scenery's props, in front of the game camera as the menus leave it: a windmill and
// the vane that copies its turn, a balloon bobbing and put back when the scenery hides, a moon
// orbiting on a wave, a wobbling blob, a sign that glows up once, a signpost turned at random
// at every showing.
void AddMenuProps(World& world, CasualGameManager& manager);

// A showcase camera's zoom slider over `rect` of the layout screen: 1.5 to 5, at 3, so the
// camera stands 4.5 off its object once it has glided there.
Slider* AddZoomSlider(World& world, GameObject* parent, Rect rect);

struct StoreShowcase {
  cameraRotatescript* camera = nullptr;
  Slider* zoom = nullptr;
  GameObject* pedestal = nullptr;
};
// In the vehicle store's panel, so it runs only while the store is open: the camera orbiting
// where the store shows the chosen vehicle, its zoom slider under the store's buttons, and the
// pedestal that pulses `vehicleGlow`, the material every vehicle model draws with.
StoreShowcase BuildStoreShowcase(World& world, CasualGameManager& manager,
                                 const std::shared_ptr<Material>& vehicleGlow);

// The player's vehicle of either road: a trim on its model (after the model holder) pulsing
// `vehicleGlow` while the run goes on, the boost effect in the level's secondary colour, and a
// wall-hit effect (may be null) that hides itself a second after each bounce.
void DressVehicle(World& world, GameObject* model, const std::shared_ptr<Material>& vehicleGlow,
                  GameObject* boostEffect, GameObject* wallHitEffect);

}  // namespace engine
