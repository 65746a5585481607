/*
 * Assembles the decorative props of the road tiles, the menu scenery, the vehicle store and the
 * vehicles out of basic meshes, coloured materials and small behaviour components. Most of it goes
 * through a few helpers that create a material, a shaped object or a pulsing glow. Which objects
 * share a material is deliberate, since a component that writes a material changes everything
 * drawn with it. The menu and store parts need the manager's scenery and store references to be
 * set beforehand, and do nothing without them.
 */
#include "scenes/props/PropPieces.h"

#include <memory>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/world/World.h"
#include "presentation/BlendShapesScript.h"
#include "presentation/ColorCopier.h"
#include "presentation/FixedRotateAround.h"
#include "presentation/GlowControllerScript.h"
#include "presentation/ParticleColorInheritor.h"
#include "presentation/PingPong.h"
#include "presentation/PositionReset.h"
#include "presentation/RandomPositioner.h"
#include "presentation/RandomRot.h"
#include "presentation/RotationCopier.h"
#include "presentation/RotatorScript.h"
#include "presentation/cameraRotatescript.h"
#include "presentation/deactivator.h"
#include "presentation/textureScroller.h"
#include "scenes/common/SceneObjects.h"

namespace engine {

namespace {

// Makes a new material at each call, even for the same name. Objects change colour together only
// if they are handed the same pointer, not because their names match.
std::shared_ptr<Material> Paint(const std::string& name, Color color) {
  auto material = std::make_shared<Material>(name);
  material->color = color;
  return material;
}

// The position and scale are relative to the parent. The scale also applies to children added
// later, so props made of several parts hang them under an unscaled object.
GameObject* Shaped(World& world, const std::string& name, GameObject* parent, Vector3 at, Vector3 scale,
                   const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  GameObject* object = MakeObject(world, name, parent, at);
  object->transform()->SetLocalScale(scale);
  AddLook(object, mesh, material);
  return object;
}

// Sets the two ends of a repeating glow. The object must already have a renderer with a material,
// which Shaped and AddLook provide and CheckProps verifies.
GlowControllerScript* Pulse(GameObject* object, Color base, Color glow) {
  auto* pulse = object->AddComponent<GlowControllerScript>();
  pulse->baseColor = base;
  pulse->glowColor = glow;
  return pulse;
}

}  // namespace

TilePropMaterials MakeTilePropMaterials() {
  return {Paint("GlowStrip", Color(0.2f, 0.75f, 1.0f, 1.0f)), Paint("RoadArrows", Color(1.0f, 0.85f, 0.2f, 1.0f))};
}

GameObject* AddTileProps(World& world, GameObject* tile, const TilePropMaterials& materials,
                         const TilePropOptions& options) {
  GameObject* props = MakeObject(world, "Props", tile);
  // The tile runs from z 0 to its stretch, and the meshes are placed by their centre. With a
  // stretch of 20 the middle is 10, and a strip scaled to 20 covers 0 to 20.
  const float middle = options.stretch * 0.5f;
  const Vector3 strip(0.4f, 0.3f, options.stretch);
  GameObject* left = Shaped(world, "GlowStripLeft", props, Vector3(-options.roadSide, 0.15f, middle), strip,
                            Mesh::Box(), materials.glowStrip);
  // One writer is enough: the strips of every tile share the material.
  Pulse(left, materials.glowStrip->color, Color(0.85f, 1.0f, 1.0f, 1.0f));
  // This strip has no glow component but still pulses in step with the left one, because both are
  // drawn with the same material.
  Shaped(world, "GlowStripRight", props, Vector3(options.roadSide, 0.15f, middle), strip, Mesh::Box(),
         materials.glowStrip);

  // The length is given as the scale in y because the quad is turned afterwards: the rotation by
  // 90 degrees about x lays that axis along the road.
  GameObject* arrows = Shaped(world, "Arrows", props, Vector3(0.0f, 0.02f, middle), Vector3(3.0f, options.stretch, 1.0f),
                              Mesh::Quad(), materials.arrows);
  // The quad faces -z; laid flat, facing up.
  arrows->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  arrows->AddComponent<textureScroller>()->scrollSpeedY = 0.5f;

  GameObject* beacon = MakeObject(world, "Beacon", props, Vector3(options.roadSide + 1.0f, 0.0f, 2.0f));
  auto* placed = beacon->AddComponent<RandomPositioner>();
  placed->maxX = 3;
  placed->maxY = 2;
  // Keeps the beacon clear of the tile's end. With a stretch of 20.5 the cast gives 20 and the
  // limit is 16. A short tile can leave fewer than two values here, which CheckProps reports.
  placed->maxZ = static_cast<int>(options.stretch) - 4;
  beacon->AddComponent<RandomRot>();
  GameObject* lamp = Shaped(world, "Lamp", beacon, Vector3(0.0f, 2.5f, 0.0f), Vector3(1.2f, 0.3f, 0.3f), Mesh::Box(),
                            Paint("BeaconLamp", Color(1.0f, 0.45f, 0.2f, 1.0f)));
  auto* spin = lamp->AddComponent<RotatorScript>();
  spin->speed = 180.0f;
  // Each lamp starts at its own angle, so the beacons of neighbouring tiles do not turn in step.
  spin->randomStartRotation = true;
  GameObject* halo = Shaped(world, "Halo", beacon, Vector3(0.0f, 0.05f, 0.0f), Vector3(1.6f, 0.1f, 1.6f),
                            Mesh::Cylinder(), Paint("BeaconHalo", Color::white()));
  // The halo follows the pulsing colour of the strips but has a material of its own to receive it;
  // white is only its colour until the first copy.
  halo->AddComponent<ColorCopier>()->sourceMaterial = materials.glowStrip;

  GameObject* marker = Shaped(world, "Marker", props, Vector3(-options.roadSide - 1.5f, 1.5f, middle),
                              Vector3(0.8f, 0.8f, 0.8f), Mesh::Sphere(), materials.arrows);
  marker->AddComponent<PingPong>()->range = 2.0f;
  return props;
}

void AddMenuProps(World& world, CasualGameManager& m) {
  GameObject* scenery = m.menuScenery.get();
  // A manager without menu scenery simply gets no props; this is not treated as an error.
  if (!scenery) return;
  const auto wood = Paint("MenuWood", Color(0.55f, 0.4f, 0.3f, 1.0f));
  const auto white = Paint("MenuWhite", Color(0.95f, 0.95f, 0.97f, 1.0f));
  // The game camera stands 7 up behind the vehicle's start in the menus: every prop stays
  // below its eye line, so the top of the screen shows only the sky.

  GameObject* windmill = MakeObject(world, "Windmill", scenery, Vector3(-4.5f, 0.0f, 16.0f));
  Shaped(world, "Tower", windmill, Vector3(0.0f, 2.0f, 0.0f), Vector3(0.6f, 2.0f, 0.6f), Mesh::Cylinder(), wood);
  GameObject* blades = Shaped(world, "Blades", windmill, Vector3(0.0f, 4.0f, -0.4f), Vector3(4.5f, 0.35f, 0.1f),
                              Mesh::Box(), white);
  auto* turning = blades->AddComponent<RotatorScript>();
  // The turning axis is moved from y to z, the direction in which the blades are thinnest, so they
  // sweep round like a windmill seen from the front.
  turning->axisY = 0.0f;
  turning->axisZ = 1.0f;
  turning->speed = 60.0f;
  turning->randomStartRotation = true;
  GameObject* vane = Shaped(world, "Vane", scenery, Vector3(4.5f, 4.0f, 18.0f), Vector3(1.6f, 0.2f, 0.2f), Mesh::Box(),
                            wood);
  // The vane takes its rotation from the blades and so needs no speed or start angle of its own.
  // The blades must be created first.
  vane->AddComponent<RotationCopier>()->target = blades->transform();

  GameObject* balloon = Shaped(world, "Balloon", scenery, Vector3(3.5f, 3.0f, 12.0f), Vector3(1.4f, 1.8f, 1.4f),
                               Mesh::Sphere(), Paint("Balloon", Color(0.95f, 0.3f, 0.35f, 1.0f)));
  balloon->AddComponent<PingPong>()->range = 3.0f;
  balloon->AddComponent<PositionReset>();

  GameObject* centre = MakeObject(world, "MoonCentre", scenery, Vector3(0.0f, 4.5f, 36.0f));
  GameObject* moon = Shaped(world, "Moon", scenery, Vector3(6.0f, 4.5f, 36.0f), Vector3(2.0f, 2.0f, 2.0f),
                            Mesh::Sphere(), white);
  auto* orbit = moon->AddComponent<FixedRotateAround>();
  // The moon circles an empty object that lies 6 to its left at the same height and depth, so the
  // orbit has a radius of 6. Moving either one changes the radius.
  orbit->target = centre->transform();
  orbit->rotationSpeed = 20.0f;
  orbit->verticalWave = true;

  GameObject* blob = MakeObject(world, "Blob", scenery, Vector3(-2.5f, 0.8f, 8.0f));
  auto* skin = blob->AddComponent<SkinnedMeshRenderer>();
  // A copy of the sphere, because the name and shape count written below would otherwise land on
  // the mesh that Mesh::Sphere() handed out. Two shapes are the least that CheckProps accepts for
  // a blend-shape script.
  auto shape = std::make_shared<Mesh>(*Mesh::Sphere());
  shape->name = "Blob";
  shape->blendShapeCount = 2;
  skin->sharedMesh = shape;
  skin->sharedMaterials = {Paint("Blob", Color(0.4f, 0.85f, 0.5f, 1.0f))};
  blob->AddComponent<BlendShapesScript>();

  // Its own material: a fade writes the material of everything drawn with it.
  const Color unlit(0.3f, 0.3f, 0.35f, 1.0f);
  GameObject* sign = Shaped(world, "Sign", scenery, Vector3(-3.0f, 5.0f, 22.0f), Vector3(3.0f, 0.8f, 0.2f), Mesh::Box(),
                            Paint("SignGlow", unlit));
  auto* lightUp = sign->AddComponent<GlowControllerScript>();
  lightUp->fadeOnce = true;
  // The same colour the material was made with, so the fade to the glow colour starts without a
  // jump.
  lightUp->fadeFromColor = unlit;
  lightUp->glowColor = Color(1.0f, 0.8f, 0.3f, 1.0f);

  GameObject* signpost = MakeObject(world, "Signpost", scenery, Vector3(2.5f, 0.0f, 7.0f));
  Shaped(world, "Post", signpost, Vector3(0.0f, 1.0f, 0.0f), Vector3(0.2f, 2.0f, 0.2f), Mesh::Box(), wood);
  Shaped(world, "Board", signpost, Vector3(0.0f, 1.8f, 0.0f), Vector3(1.6f, 0.3f, 0.1f), Mesh::Box(), white);
  // Placed on the parent, so that the post and its board turn as one piece.
  signpost->AddComponent<RandomRot>();
}

Slider* AddZoomSlider(World& world, GameObject* parent, Rect rect) {
  GameObject* object = MakeObject(world, "ZoomSlider", parent);
  object->AddComponent<Image>()->screenRect = rect;
  auto* zoom = object->AddComponent<Slider>();
  // The range first: a value is clamped to the range set when it is set.
  zoom->minValue = 1.5f;
  // The upper limit has to be in place before the start value of 3: with a limit still below 3,
  // the value would be cut down to it.
  zoom->maxValue = 5.0f;
  zoom->SetValueWithoutNotify(3.0f);
  return zoom;
}

StoreShowcase BuildStoreShowcase(World& world, CasualGameManager& m, const std::shared_ptr<Material>& vehicleGlow) {
  StoreShowcase built;
  GameObject* store = m.vehicleStorePanel.get();
  Transform* previews = m.vehicleButtonParent.get();
  // Both are needed: the panel as the parent of everything built here, the button parent as the
  // point the camera looks at. If either is missing, nothing is created.
  if (!store || !previews) return built;

  built.zoom = AddZoomSlider(world, store, Rect(290.0f, 440.0f, 500.0f, 110.0f));

  const Vector3 centre = previews->position();
  GameObject* cameraObject = MakeObject(world, "ShowcaseCamera", store);
  // Position first, then direction, since LookAt works from where the camera stands. It stands 2
  // above and 4.5 in front of the centre and looks at a point 0.5 above it, so slightly downwards.
  cameraObject->transform()->SetPosition(centre + Vector3(0.0f, 2.0f, -4.5f));
  cameraObject->transform()->LookAt(centre + Vector3(0.0f, 0.5f, 0.0f));
  cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.12f, 0.12f, 0.16f, 1.0f);
  built.camera = cameraObject->AddComponent<cameraRotatescript>();
  built.camera->target = previews->gameObject();
  built.camera->autoRotate = true;
  built.camera->zoomEnabled = true;
  // Goes together with zoomEnabled above: a camera that zooms without a slider fails CheckProps.
  built.camera->zoomSlider = built.zoom;

  built.pedestal = MakeObject(world, "Pedestal", store);
  // Placed in world coordinates around the same centre as the camera's target, slightly below it,
  // so the vehicle appears to stand on the pedestal.
  built.pedestal->transform()->SetPosition(centre + Vector3(0.0f, -0.1f, 0.0f));
  built.pedestal->transform()->SetLocalScale(Vector3(3.0f, 0.1f, 3.0f));
  AddLook(built.pedestal, Mesh::Cylinder(), vehicleGlow);
  Pulse(built.pedestal, Color(0.8f, 0.8f, 0.85f, 1.0f), Color(1.0f, 0.95f, 0.6f, 1.0f));
  return built;
}

void DressVehicle(World& world, GameObject* model, const std::shared_ptr<Material>& vehicleGlow,
                  GameObject* boostEffect, GameObject* wallHitEffect) {
  // Without a model the two effects are left alone as well, even if they were passed.
  if (!model) return;
  GameObject* trim = Shaped(world, "GlowTrim", model, Vector3(0.0f, 0.15f, 0.0f), Vector3(1.2f, 0.05f, 2.4f),
                            Mesh::Box(), vehicleGlow);
  Pulse(trim, Color(0.8f, 0.8f, 0.85f, 1.0f), Color(0.35f, 0.9f, 1.0f, 1.0f));
  // Either effect may be null on its own. This one must have a ParticleSystem on the same object,
  // as CheckProps requires of every colour inheritor.
  if (boostEffect) boostEffect->AddComponent<ParticleColorInheritor>();
  if (wallHitEffect) wallHitEffect->AddComponent<deactivator>();
}

}  // namespace engine
