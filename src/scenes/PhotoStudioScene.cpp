/*
 * Builds the studio in a single pass and checks it before it wakes. The build opens the load with
 * BeginSmallScene, makes the vehicle, rig, slider, light and food stand, and stores pointers to
 * them in the returned struct, which later steps read to wire one piece to another. Validation
 * then gathers breaches from the built objects, and FinishSmallScene logs them and ends the load.
 * Objects therefore have to be made before whatever points at them, and their fields set before
 * the load ends.
 */
#include "scenes/PhotoStudioScene.h"

#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/world/World.h"
#include "presentation/FoodRandomizer.h"
#include "presentation/HoverScript.h"
#include "presentation/ObstacleCreator.h"
#include "presentation/RotationCopier.h"
#include "presentation/cameraRotatescript.h"
#include "scenes/SmallScene.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/VehicleModelShape.h"
#include "scenes/props/PropChecks.h"
#include "scenes/props/PropPieces.h"

namespace engine {

namespace {

// The camera reads the name to move its parent.
constexpr const char* kStudio = "PhotoStudio";

// Far enough off the vehicle that the copies' hover heights, -20 to -19 below it, bring the
// dishes down to the floor.
constexpr float kFoodStandHeight = 20.5f;

}  // namespace

PhotoStudioScene BuildPhotoStudioScene(World& world) {
  PhotoStudioScene scene;
  scene.ground = BeginSmallScene(world, kStudio, Vector3(20.0f, 1.0f, 20.0f));
  scene.vehicle = BuildVehicleModelShape(world, nullptr, 0, std::make_shared<Material>("PlayerGlow")).model;

  // The rig starts about 5.2 units from the origin, the length of (0, 1.5, -5). It is placed
  // before LookAt, as the facing is worked out from where it stands.
  GameObject* rig = MakeObject(world, "CameraRig", nullptr, Vector3(0.0f, 1.5f, -5.0f));
  rig->transform()->LookAt(Vector3::zero());
  scene.rig = rig->transform();
  GameObject* cameraObject = MakeObject(world, "StudioCamera", rig);
  cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.85f, 0.85f, 0.88f, 1.0f);
  scene.camera = cameraObject->AddComponent<cameraRotatescript>();
  scene.camera->target = scene.vehicle;
  scene.camera->autoRotate = true;
  // The vehicle stands at the origin, round which the tilt turns.
  scene.camera->pitchOrbits = true;
  scene.camera->zoomEnabled = true;

  GameObject* canvas = MakeObject(world, "StudioGUI", nullptr);
  canvas->AddComponent<Canvas>();
  scene.zoom = AddZoomSlider(world, canvas, Rect(190.0f, 80.0f, 700.0f, 110.0f));
  scene.camera->zoomSlider = scene.zoom;

  GameObject* light = MakeObject(world, "KeyLight", nullptr, Vector3(0.0f, 6.0f, 0.0f));
  scene.keyLight = light->AddComponent<RotationCopier>();
  // Follows the rig, not the camera object, so the light takes up whatever rotation a drag gives
  // the rig.
  scene.keyLight->target = scene.rig;

  // The dish template waits, switched off, in a holder; its copies stand loose in the studio.
  GameObject* templates = MakeObject(world, "Templates", nullptr, false);
  GameObject* dish = MakeObject(world, "Consumable", templates, Vector3(2.5f, kFoodStandHeight, 1.5f));
  auto* menu = dish->AddComponent<FoodRandomizer>();
  menu->meshes = {Mesh::Sphere(), Mesh::Capsule(), Mesh::Cylinder(), Mesh::Box()};
  GameObject* food = MakeObject(world, "Food", dish, Vector3(0.6f, 0.0f, 0.0f));
  // Scaling the child alone leaves the dish object, which carries the FoodRandomizer, at its own
  // scale.
  food->transform()->SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
  AddLook(food, Mesh::Box(), std::make_shared<Material>("Food"));
  food->AddComponent<HoverScript>()->randomHeight = false;
  scene.food = MakeObject(world, "FoodStand", nullptr)->AddComponent<ObstacleCreator>();
  // Template and count are filled in before FinishSmallScene, because the copies are made as the
  // scene loads.
  scene.food->template_ = dish;
  scene.food->count = 12.0f;

  scene.breaches = ValidatePhotoStudioScene(world, scene);
  FinishSmallScene(world, scene.breaches);
  return scene;
}

// Carries on after a breach, so one call reports them all: unset fields first, then name and
// camera, then the prop checks. An empty list means that no check failed.
std::vector<std::string> ValidatePhotoStudioScene(const World& world, const PhotoStudioScene& scene) {
  std::vector<std::string> breaches = UnsetRequiredFields(world);
  if (world.sceneName() != kStudio) breaches.push_back("the scene is not named \"PhotoStudio\"");
  if (!scene.camera) breaches.push_back("no cameraRotatescript");
  SceneCheck props;
  CheckProps(world, props);
  breaches.insert(breaches.end(), props.breaches().begin(), props.breaches().end());
  return breaches;
}

}  // namespace engine
