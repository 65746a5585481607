/*
 * Places the look around the road: details and larger background boxes along the variants of a
 * tile, a box of hills for the menus, the theme trigger with its valley, and the object that
 * carries the bend and fog settings. For tiles, DressVariants passes each variant to a Dresser,
 * which reads the road back from the variant's children with PiecesOf and walks the pieces as one
 * continuous line. Materials are shared pointers, so a change to one shows on the objects drawn
 * with it.
 */
#include "scenes/road/RoadDressing.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/StraightRoadLayout.h"
#include "track/ChangeBackgroundObjectMesh.h"
#include "track/CurveController.h"
#include "track/LevelChangeEffectController.h"
#include "track/TestForFogChange.h"
#include "track/roadDetailScript.h"

namespace engine {

using namespace layout;

namespace {

// Full width, height and length of the boxes, used as their local scale.
constexpr Vector3 kDetailSize{0.5f, 2.5f, 0.5f};
constexpr Vector3 kScenerySize{8.0f, 10.0f, 12.0f};

// One straight piece of a variant's centre line, on the road's surface.
struct Piece {
  // Where the piece is entered, half its length behind its centre.
  Vector3 start;
  Vector3 forward;
  Quaternion rotation;
  float length;
  float halfWidth;
};

// A road piece is a unit box scaled to the piece, its top at the road's surface.
std::vector<Piece> PiecesOf(const GameObject& variant) {
  // The pieces keep the order of the children, which Dress takes as the order of travel.
  std::vector<Piece> pieces;
  for (const Transform* child : variant.transform()->children()) {
    if (std::string_view(child->name()).rfind("Road", 0) != 0) continue;
    const Quaternion rotation = child->localRotation();
    const Vector3 forward = rotation * Vector3::forward();
    const Vector3 scale = child->localScale();
    Vector3 centre = child->localPosition();
    // Drops the height so that the line lies on the surface, at y 0 of the variant.
    centre.y = 0.0f;
    // The scale is the piece's real size: a centre at z 10 with scale (12, 1, 20) gives a start at
    // z 0, a length of 20 and a half width of 6.
    pieces.push_back({centre - forward * (scale.z * 0.5f), forward, rotation, scale.z, scale.x * 0.5f});
  }
  return pieces;
}

// `spacing` must be above 0, or the walk in Dress would never advance.
struct DressingLayout {
  float spacing;     // between pairs of details along the centre line
  float detailGap;   // from the road's side to a detail
  float sceneryGap;  // from the road's side to a background object
};

class Dresser {
 public:
  Dresser(World& world, const DressingMaterials& materials)
      : world_(world), materials_(materials), placeholder_(Mesh::Box()) {}

  void Dress(GameObject& variant, const DressingLayout& layout) {
    const std::vector<Piece> pieces = PiecesOf(variant);
    // A variant without road pieces gets no "Dressing" child.
    if (pieces.empty()) return;
    GameObject* dressing = MakeObject(world_, "Dressing", &variant);
    int details = 0, scenery = 0;
    std::size_t piece = 0;
    // Length of the pieces already left behind, so `along - walked` is the distance into the
    // current piece.
    float walked = 0.0f;
    // The spacing carries on over the joints between pieces. With a spacing of 15 and pieces 20
    // and 30 long, the pairs fall at 7.5, 22.5 and 37.5, the second of them 2.5 into the second
    // piece. At 52.5 the pieces run out and the break ends the loop, which has no condition of its
    // own.
    for (float along = layout.spacing * 0.5f;; along += layout.spacing) {
      while (piece < pieces.size() && along > walked + pieces[piece].length) walked += pieces[piece++].length;
      if (piece == pieces.size()) break;
      const Piece& p = pieces[piece];
      const Vector3 at = p.start + p.forward * (along - walked);
      const Vector3 right = p.rotation * Vector3::right();
      for (const float side : {-1.0f, 1.0f}) {
        GameObject* detail =
            Place(dressing, "Detail" + std::to_string(details++),
                  at + right * (side * (p.halfWidth + layout.detailGap)), p.rotation, kDetailSize, materials_.detail);
        detail->AddComponent<roadDetailScript>();
      }
      // A background object at every other pair, on alternate sides.
      if (details % 4 != 0) continue;
      // `details` grows by two per pair, so this is reached after the 2nd, 4th and 6th pair and so
      // on. Scenery 0 goes left, 1 goes right.
      const float side = scenery % 2 == 0 ? -1.0f : 1.0f;
      // Half the box's width is added so that the gap is measured to its near face: with a half
      // width of 6 and a gap of 10 the centre lies at 20 and the face at 16. A detail's gap runs
      // to its centre instead.
      const Vector3 out = right * (side * (p.halfWidth + layout.sceneryGap + kScenerySize.x * 0.5f));
      Place(dressing, "Scenery" + std::to_string(scenery++), at + out, p.rotation, kScenerySize, materials_.scenery)
          ->AddComponent<ChangeBackgroundObjectMesh>();
    }
  }

 private:
  // Standing on the road's surface at `at`.
  GameObject* Place(GameObject* parent, const std::string& name, Vector3 at, Quaternion rotation, Vector3 size,
                    const std::shared_ptr<Material>& material) {
    // The box is centred on its origin, so it is raised by half its height: a detail 2.5 high has
    // its centre at 1.25.
    GameObject* object = MakeObject(world_, name, parent, at + Vector3(0.0f, size.y * 0.5f, 0.0f));
    object->transform()->SetLocalRotation(rotation);
    object->transform()->SetLocalScale(size);
    AddLook(object, placeholder_, material);
    return object;
  }

  World& world_;
  // Held by reference: the materials must outlive the Dresser, as they do in DressVariants, where
  // it is a local.
  const DressingMaterials& materials_;
  // Shown until the first showing picks the level's mesh.
  std::shared_ptr<Mesh> placeholder_;
};

void DressVariants(World& world, GameObject& tileTemplate, const DressingMaterials& materials,
                   const DressingLayout& layout) {
  // Child 1 of both roads' tiles holds the variants the tile shows one of.
  const Transform* variants = ChildAt(&tileTemplate, 1);
  // A template with no child 1 is left undressed, without an error.
  if (!variants) return;
  // One Dresser serves all the variants, so they share a single placeholder mesh.
  Dresser dresser(world, materials);
  for (Transform* variant : variants->children()) dresser.Dress(*variant->gameObject(), layout);
}

}  // namespace

DressingMaterials MakeDressingMaterials() {
  DressingMaterials materials{std::make_shared<Material>("RoadDetail"), std::make_shared<Material>("Scenery")};
  // The scenery's colour is not set here; BuildWorldShader gives its fog component a colour along
  // with the scenery material.
  materials.detail->color = Color(0.92f, 0.92f, 0.9f, 1.0f);
  return materials;
}

void DressTurnTile(World& world, GameObject& tileTemplate, const DressingMaterials& materials) {
  // The road's sides are its walls' outer faces: details stand on the edges beyond.
  DressVariants(world, tileTemplate, materials, {15.0f, 1.0f, 10.0f});
}

void DressStraightTile(World& world, GameObject& tileTemplate, const DressingMaterials& materials) {
  // Just outside the rails.
  DressVariants(world, tileTemplate, materials, {15.0f, 1.5f, 10.0f});
}

GameObject* BuildMenuBackdrop(World& world, GameObject* menuScenery, const std::shared_ptr<Material>& scenery) {
  // Low hills on the horizon ahead, under the menus' sky.
  GameObject* backdrop = MakeObject(world, "MenuBackdrop", menuScenery, Vector3(0.0f, 3.0f, 70.0f));
  // The box is 6 high and centred at y 3, so it stands on y 0 of the menu scenery, reaching 40 to
  // either side with its near face at z 67.
  backdrop->transform()->SetLocalScale(Vector3(80.0f, 6.0f, 6.0f));
  AddLook(backdrop, Mesh::Box(), scenery);
  backdrop->AddComponent<ChangeBackgroundObjectMesh>();
  return backdrop;
}

ThemeTrigger BuildThemeTrigger(World& world, GameObject* gameplayRoot, GameObject* cameraRig,
                               const std::shared_ptr<Material>& scenery) {
  ThemeTrigger built;
  // Inside the floor volume, under the vehicle's own.
  const float floorMiddle = -kVolumeLift - kFloorDepth * 0.5f;
  GameObject* object =
      MakeObject(world, "ThemeTrigger", gameplayRoot, kVehicleStart + Vector3(0.0f, floorMiddle, 0.0f));
  auto* volume = object->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  // Half the floor's depth around the same middle leaves a quarter of it free above and below, so
  // this volume stays clear of the floor volume's top and bottom.
  volume->size = Vector3(1.0f, kFloorDepth * 0.5f, 1.0f);

  built.valley = MakeObject(world, "Valley", gameplayRoot, kVehicleStart);
  constexpr float kRidgeLength = 400.0f;
  for (const float side : {-1.0f, 1.0f}) {
    // The ridge's centre is at 400 / 2 - 40 = 160, so it runs from 40 behind the vehicle's start
    // to 360 ahead. As a child of the valley it follows the valley's x scale: at 1.6 its centre
    // moves from 40 to 64 and its width grows from 8 to 12.8.
    GameObject* ridge = MakeObject(world, side < 0.0f ? "RidgeLeft" : "RidgeRight", built.valley,
                                   Vector3(side * 40.0f, 6.0f, kRidgeLength * 0.5f - 40.0f));
    ridge->transform()->SetLocalScale(Vector3(8.0f, 12.0f, kRidgeLength));
    AddLook(ridge, Mesh::Box(), scenery);
  }

  built.trigger = object->AddComponent<LevelChangeEffectController>();
  built.trigger->cameraRig = cameraRig;
  built.trigger->scaledTransform = built.valley->transform();
  built.trigger->defaultScaleX = 1.0f;
  built.trigger->level2ScaleX = 1.6f;
  return built;
}

// The sideways bend and the colours keep the defaults of WorldShaderOptions.
WorldShaderOptions StraightRoadShader() {
  WorldShaderOptions options;
  options.bendY = -0.0012f;
  options.falloff = 20.0f;
  return options;
}

WorldShader BuildWorldShader(World& world, Transform* bendOrigin, Camera* backgroundCamera,
                             const std::shared_ptr<Material>& scenery, const WorldShaderOptions& options) {
  WorldShader built;
  GameObject* object = MakeObject(world, "WorldShader", nullptr);
  built.curve = object->AddComponent<CurveController>();
  built.curve->bendOrigin = bendOrigin;
  built.curve->x = options.bendX;
  built.curve->y = options.bendY;
  built.curve->falloff = options.falloff;
  built.fog = object->AddComponent<TestForFogChange>();
  built.fog->fogColor = options.fog;
  built.fog->materialColor = options.scenery;
  // This must be the same material object the scenery was built with, or a change made through it
  // would not reach those boxes.
  built.fog->targetMaterial = scenery;
  built.fog->backgroundCamera = backgroundCamera;
  return built;
}

}  // namespace engine
