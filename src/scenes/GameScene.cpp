/*
 * Assembles the whole game scene in one pass inside a world load, then validates it. Shared pieces
 * come first: manager, assets, screens, splash, manager world and vehicle models. One of two road
 * branches follows, each with its own vehicle, road, tile dressing and traffic. Later steps read
 * what earlier ones stored in the manager, so the order of calls matters. Handles to the results
 * are copied into the returned struct, which holds plain pointers to objects living in the world.
 */
#include "scenes/GameScene.h"

#include <memory>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/world/World.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/manager/ManagerPieces.h"
#include "scenes/props/PropPieces.h"
#include "scenes/road/RoadDressing.h"
#include "scenes/road/RoadPieces.h"
#include "scenes/road/StraightRoadPieces.h"
#include "scenes/road/TrafficPieces.h"
#include "scenes/vehicle/CameraPieces.h"
#include "scenes/vehicle/VehiclePieces.h"

namespace engine {

GameScene BuildGameScene(World& world, const GameSceneOptions& options) {
  GameScene scene;
  world.BeginLoad(options.road == RoadKind::Straight ? "StraightRoad" : "TurningRoad");
  // The manager's object comes first, so it wakes before everything that reads Instance()
  // when created.
  const ManagerObject managerObject = BuildManagerObject(world);
  scene.managerObject = managerObject.object;
  scene.manager = managerObject.manager;
  scene.link = managerObject.link;
  scene.music = managerObject.music;
  // Dereferenced without a test, so the manager's object must have delivered a manager by now.
  CasualGameManager& m = *scene.manager;
  // Holds the templates; switched off so the templates themselves never show or wake.
  GameObject* templates = MakeObject(world, "Templates", nullptr, false);

  BuildManagerAssets(m);
  m.privacyPolicyUrl = options.privacyPolicyUrl;
  scene.buttons = BuildScreens(world, m, templates);
  SplashOptions splashOptions;
  splashOptions.waveSeconds = options.splashWaveSeconds;
  const Splash splash = BuildSplash(world, m, splashOptions);
  scene.splash = splash.screen;
  scene.splashAnimator = splash.animator;
  scene.intro = splash.intro;
  BuildManagerWorld(world, m);
  // Read only after the manager's world is built; both road branches hang their vehicle under this
  // root.
  scene.gameplayRoot = m.gameplayRoot.get();

  // Every renderer of a vehicle model draws with it; the glow effect tints its copies.
  const auto glow = std::make_shared<Material>("PlayerGlow");
  // Models are appended in index order, with three by default: 0, 1 and 2.
  for (int i = 0; i < options.vehicleModels; ++i) m.vehicleModels.push_back(BuildVehicleModel(world, templates, i, glow));
  AddMenuProps(world, m);
  BuildStoreShowcase(world, m, glow);
  const TilePropMaterials tileProps = MakeTilePropMaterials();
  // Indexes 0 to 2 are read directly, so the manager must hold three fog materials by this point.
  const RoadMaterials materials{m.fogMaterials[0], m.fogMaterials[1], m.fogMaterials[2]};
  const DressingMaterials dressing = MakeDressingMaterials();
  scene.roadKind = options.road;
  if (options.road == RoadKind::Straight) {
    // The game camera looks at the vehicle from the rig: no follow camera.
    const SwipeVehicleParts vehicle = BuildSwipeVehicle(world, scene.gameplayRoot, nullptr);
    scene.player = vehicle.player;
    scene.swipeVehicle = vehicle.vehicle;
    DressVehicle(world, vehicle.visual, glow, vehicle.boostEffect, nullptr);
    const StraightRoad road = BuildStraightRoad(world, materials, vehicle.boostEffect);
    scene.straightRoad = road.controller;
    // Copies the list of pointers, not the tiles; the loops below dress the same templates through
    // the road's own list.
    scene.straightTemplates = road.templates;
    scene.startTile = road.startTile;
    const CameraRig rig = BuildCameraRig(world, *m.gameCamera, vehicle.cameraTarget);
    for (GameObject* tile : road.templates) DressStraightTile(world, *tile, dressing);
    BuildThemeTrigger(world, scene.gameplayRoot, rig.rig, dressing.scenery);
    TilePropOptions straightProps;
    // Only the straight road sets its own roadside distance; the turning road uses the default
    // options.
    straightProps.roadSide = 9.5f;
    for (GameObject* tile : road.templates) AddTileProps(world, tile, tileProps, straightProps);
    const TrafficLooks looks = MakeTrafficLooks();
    for (GameObject* tile : road.templates) AddTrafficToStraightTile(world, *tile, looks);
  } else {
    // The camera mount is built as an argument, so it exists before the vehicle that receives it.
    const VehicleParts vehicle = BuildVehicle(world, scene.gameplayRoot, BuildCameraMount(world, *m.gameCamera));
    scene.player = vehicle.player;
    scene.vehicle = vehicle.vehicle;
    scene.steeringPivot = vehicle.steeringPivot;
    scene.obstacleActivator = vehicle.obstacleActivator;
    scene.follow = vehicle.follow;
    AddSideCamera(*m.gameCamera, vehicle.player);
    DressVehicle(world, vehicle.modelObject, glow, vehicle.boostEffect, vehicle.wallHitEffect);

    scene.tileTemplate = BuildTileTemplate(world, materials);
    AddTileProps(world, scene.tileTemplate, tileProps);
    AddTrafficToTurnTile(world, *scene.tileTemplate, MakeTrafficLooks());
    scene.startTile = BuildStartTile(world, materials);
    scene.road = BuildTurnRoad(world, scene.gameplayRoot, scene.tileTemplate, scene.startTile);
    DressTurnTile(world, *scene.tileTemplate, dressing);
  }
  FitToScreen(*m.gameCamera);
  AimAtMenuScenery(*m.secondaryCamera, m.menuScenery.get());
  BuildMenuBackdrop(world, m.menuScenery.get(), dressing.scenery);
  // Both branches must have set the player, because its transform is read here for either road.
  BuildWorldShader(world, scene.player->transform(), m.backgroundCamera.get(), dressing.scenery,
                   options.road == RoadKind::Straight ? StraightRoadShader() : WorldShaderOptions{});

  // Runs before the load ends, so the checks see the scene as built. A breach is logged but does
  // not stop the scene from being returned.
  scene.breaches = ValidateGameScene(scene);
  for (const std::string& breach : scene.breaches) Debug::LogError("Game scene: " + breach);
  if (options.wake) world.EndLoad();
  return scene;
}

Vector2 TapPoint(const Button& button) {
  const Image* image = button.GetComponent<Image>();
  if (!image) return Vector2(-1.0f, -1.0f);
  const Rect& r = image->screenRect;
  // A rectangle at 780, 120 of 240 by 240 gives the point 900, 240. A button without an image
  // gives -1, -1 instead.
  return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

}  // namespace engine
