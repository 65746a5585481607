#pragma once

#include <memory>

#include "platform/math/Color.h"

namespace engine {

class Camera;
class CurveController;
class GameObject;
class LevelChangeEffectController;
class Material;
class TestForFogChange;
class Transform;
class World;

// The road's dressing and the world's shader values, shared by the game scene and the test
// scenes: road details and background objects on both roads' tiles, the straight road's
// theme trigger, and the bend and fog the world's shaders read.

struct DressingMaterials {
  std::shared_ptr<Material> detail;
  // The background objects; the world shader keeps its fog.
  std::shared_ptr<Material> scenery;
};
// "RoadDetail" and "Scenery".
DressingMaterials MakeDressingMaterials();

// Under every shape or ground variant of a tile template, a child "Dressing": road details
// "Detail<n>" in pairs beside the road every `spacing` units of its centre line, then a
// background object "Scenery<n>" beyond them at every other pair, on alternate sides. Both
// pick their meshes when the tile shows the variant, the details drawing in that order.
// The centre line is read from the variant's road pieces (children named "Road...").
void DressTurnTile(World& world, GameObject& tileTemplate, const DressingMaterials& materials);
void DressStraightTile(World& world, GameObject& tileTemplate, const DressingMaterials& materials);

// A background object "MenuBackdrop" in the menu scenery: the level's background mesh.
GameObject* BuildMenuBackdrop(World& world, GameObject* menuScenery, const std::shared_ptr<Material>& scenery);

struct ThemeTrigger {
  LevelChangeEffectController* trigger = nullptr;
  // "Valley": two ridges beside the road, wider apart on level 2's tiles.
  GameObject* valley = nullptr;
};
// The straight road's theme trigger "ThemeTrigger" under the gameplay root: a small volume
// at the vehicle's place inside the tiles' floor, which each tile's floor volume (on the
// tile's root, named as its copy) enters as the road brings it; it moves `cameraRig` to the
// tile's anchor and scales the valley.
ThemeTrigger BuildThemeTrigger(World& world, GameObject* gameplayRoot, GameObject* cameraRig,
                               const std::shared_ptr<Material>& scenery);

// The defaults are the turning road's.
struct WorldShaderOptions {
  // The bend: sideways and up per unit ahead past the falloff, squared.
  float bendX = 0.0f;
  float bendY = -0.0008f;
  float falloff = 30.0f;
  // The haze the background objects fade into, and the background camera's colour.
  Color fog = Color(0.86f, 0.9f, 0.95f, 1.0f);
  Color scenery = Color(0.72f, 0.76f, 0.82f, 1.0f);
};
// The straight road's: nearer and stronger, so its road curves away over a near horizon.
WorldShaderOptions StraightRoadShader();
struct WorldShader {
  CurveController* curve = nullptr;
  TestForFogChange* fog = nullptr;
};
// "WorldShader", outside the gameplay root so the menus bend too: the bend from
// `bendOrigin`, the scenery material's fog and colour, `backgroundCamera`'s background.
WorldShader BuildWorldShader(World& world, Transform* bendOrigin, Camera* backgroundCamera,
                             const std::shared_ptr<Material>& scenery, const WorldShaderOptions& options = {});

}  // namespace engine
