/*
 * Assembles riders, vehicle models and the player's two kinds of vehicle from objects, physics
 * bodies and behaviours. Riders and models begin as bare shapes from the shape builders and then
 * get their scripts. Each vehicle builder makes its objects first, collects them in a parts
 * struct, and adds the driving script last, wired to those same objects. The structs hold plain
 * pointers, so they are of use only while the world's objects live. The order in which children
 * are made matters, because the vehicle checks find some of them by index.
 */
#include "scenes/vehicle/VehiclePieces.h"

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/world/World.h"
#include "scenes/common/SceneObjects.h"
#include "vehicle/PlayerInstanciator.h"
#include "vehicle/RagdollHelper.h"
#include "vehicle/SmoothFollow.h"
#include "vehicle/SwipeController.h"
#include "vehicle/axleScript.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

namespace {

// One layer with the single state "Show". Each call makes a new controller, so holders do not
// share one and a change to one leaves the others alone.
std::shared_ptr<AnimatorController> HolderController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "ModelHolder";
  controller->layers.push_back({"Base", {{"Show", 1.0f, true, nullptr}}, {}, ""});
  return controller;
}

// Each effect is an object of its own, so it can be switched as a whole with SetActive. With a
// null parent it stands at the scene's root.
GameObject* Effect(World& world, const std::string& name, GameObject* parent, Vector3 at, Color color) {
  GameObject* effect = MakeObject(world, name, parent, at);
  effect->AddComponent<ParticleSystem>()->startColor = color;
  return effect;
}

// The vehicle is named and tagged "Player": the road's volumes and the wheels know it so.
GameObject* MakePlayer(World& world, GameObject* gameplayRoot, Vector3 start) {
  GameObject* player = MakeObject(world, "Player", gameplayRoot, start);
  player->SetTag("Player");
  return player;
}

// Returns the component and hands its object back through holderObject. For BuildVehicle the
// parent must still be empty, because CheckVehicle looks for the holder at its child 0.
PlayerInstanciator* AddModelHolder(World& world, GameObject* parent, bool withAnimator, GameObject*& holderObject) {
  holderObject = MakeObject(world, "ModelHolder", parent);
  if (withAnimator) holderObject->AddComponent<Animator>()->SetController(HolderController());
  return holderObject->AddComponent<PlayerInstanciator>();
}

// The game camera behind the target.
SmoothFollow* FollowFromBehind(GameObject* camera, Transform* target, Vector3 start) {
  // Places the camera at the follow distance from the start, 10 behind and 5 above, so it does not
  // have to travel in from wherever it stood.
  camera->transform()->SetPosition(start + Vector3(0.0f, 5.0f, -10.0f));
  auto* follow = camera->AddComponent<SmoothFollow>();
  follow->target = target;
  follow->distance = 10.0f;
  follow->height = 5.0f;
  follow->rotationDamping = 3.0f;
  follow->heightDamping = 2.0f;
  return follow;
}

// rig.animator has to be filled from the shape before this call, as it decides whether the pose
// script is added. Without an animator options.pose is ignored.
void DressRider(GameObject& rider, const RiderOptions& options, RiderRig& rig) {
  rig.helper = rider.AddComponent<RagdollHelper>();
  if (rig.animator) rider.AddComponent<SpaceMan_AnimationController>()->pose = options.pose;
}

}  // namespace

RiderRig BuildRider(World& world, GameObject* parent, const RiderOptions& options) {
  RiderRig rig;
  // Assigns only the RiderShape part of the rig. It must come before DressRider, which needs the
  // rider and the animator; helper stays null until then.
  static_cast<RiderShape&>(rig) = BuildRiderShape(world, parent, options.shape);
  DressRider(*rig.rider, options, rig);
  return rig;
}

GameObject* BuildVehicleModel(World& world, GameObject* parent, int index, const std::shared_ptr<Material>& glow,
                              const RiderOptions& rider) {
  VehicleModelShape shape = BuildVehicleModelShape(world, parent, index, glow, rider.shape);
  shape.frontAxle->AddComponent<axleScript>();
  shape.rearAxle->AddComponent<axleScript>();
  // A temporary rig that only carries the shape into DressRider. The caller gets the model alone
  // and reaches the rider through its child 1.
  RiderRig rig;
  static_cast<RiderShape&>(rig) = shape.rider;
  DressRider(*rig.rider, rider, rig);
  return shape.model;
}

// The camera must not be null here: FollowFromBehind uses it without a test, whereas
// BuildSwipeVehicle skips that step when there is none. It may be the mount from BuildCameraMount.
VehicleParts BuildVehicle(World& world, GameObject* gameplayRoot, GameObject* camera, const VehicleOptions& options) {
  VehicleParts parts;
  GameObject* player = MakePlayer(world, gameplayRoot, options.start);
  parts.player = player;
  parts.oneShots = player->AddComponent<AudioSource>();
  parts.oneShots->playOnAwake = false;
  parts.body = player->AddComponent<Rigidbody>();
  parts.body->useGravity = false;
  // A kinematic body is not moved by forces or collisions, so the vehicle goes only where code
  // puts it.
  parts.body->SetIsKinematic(true);
  // The vehicle's one collider, through which the tiles' volumes report it.
  auto* shape = player->AddComponent<BoxCollider>();
  shape->size = options.size;
  // Raises the box by half its height so that its underside lies at the vehicle's origin: a height
  // of 1 gives a centre at 0.5 and a span from 0 to 1.
  shape->center = Vector3(0.0f, options.size.y * 0.5f, 0.0f);

  parts.modelObject = MakeObject(world, "Model", player);
  parts.holder = AddModelHolder(world, parts.modelObject, options.holderAnimator, parts.holderObject);

  GameObject* target = MakeObject(world, "CameraTarget", player, Vector3(0.0f, 2.0f, 0.0f));
  parts.cameraTarget = target->transform();

  GameObject* engineObject = MakeObject(world, "EngineSound", player);
  parts.engineSound = engineObject->AddComponent<AudioSource>();
  parts.engineSound->clip = std::make_shared<AudioClip>("Engine", 2.0f);
  parts.engineSound->loop = true;  // playing from the vehicle's enable on; the vehicle only stops it
  GameObject* leanObject = MakeObject(world, "LeanSound", player);
  parts.leanSound = leanObject->AddComponent<AudioSource>();
  parts.leanSound->clip = std::make_shared<AudioClip>("Lean", 1.5f);
  parts.leanSound->loop = true;
  parts.leanSound->playOnAwake = false;
  // Stopped and at volume 0, so the sound has to be both started and turned up before it is heard.
  parts.leanSound->SetVolume(0.0f);

  // With a null parent the offsets below count from the scene's origin: the boost effect then
  // starts at (0, 0.4, -1.4) in the world, not behind the vehicle, until something moves it.
  GameObject* effects = options.effectsOnVehicle ? player : nullptr;
  parts.boostEffect = Effect(world, "BoostEffect", effects, Vector3(0.0f, 0.4f, -1.4f), Color(0.3f, 0.8f, 1.0f, 1.0f));
  parts.crashEffect = Effect(world, "CrashEffect", effects, Vector3(0.0f, 0.6f, 0.0f), Color(1.0f, 0.4f, 0.1f, 1.0f));
  parts.wallHitEffect = Effect(world, "WallHitEffect", effects, Vector3::zero(), Color(0.9f, 0.9f, 1.0f, 1.0f));

  // Wakes the moving obstacles ahead. Its own body keeps its volumes from reporting to the
  // vehicle, which would otherwise count every tile start it passes.
  GameObject* activator = MakeObject(world, "ObstacleActivator", player, Vector3(0.0f, 0.0f, layout::kActivatorAhead));
  auto* activatorBody = activator->AddComponent<Rigidbody>();
  activatorBody->useGravity = false;
  activatorBody->SetIsKinematic(true);
  auto* activatorShape = activator->AddComponent<BoxCollider>();
  activatorShape->isTrigger = true;
  activatorShape->size = Vector3(layout::kActivatorWidth, 2.0f, layout::kVolumeDepth);
  // The box is 2 high, so the extra 1 puts its underside at kVolumeLift and its top at kVolumeLift
  // + 2 above the activator's origin.
  activatorShape->center = Vector3(0.0f, layout::kVolumeLift + 1.0f, 0.0f);
  parts.obstacleActivator = activator;

  // A child of the gameplay root and not of the player, so the vehicle's own movement does not
  // carry it along.
  parts.steeringPivot = MakeObject(world, "SteeringPivot", gameplayRoot, options.start)->transform();

  parts.follow = FollowFromBehind(camera, parts.cameraTarget, options.start);

  // Added once all its parts exist. The fields are filled only after AddComponent returns, so code
  // that runs while the script is being added cannot count on them.
  auto* vehicle = player->AddComponent<turnPlayerScript>();
  vehicle->modelObject = parts.modelObject;
  vehicle->cameraObject = camera;
  vehicle->steeringPivot = parts.steeringPivot;
  vehicle->engineSound = parts.engineSound;
  vehicle->leanSound = parts.leanSound;
  vehicle->boostEffect = parts.boostEffect;
  vehicle->crashEffect = parts.crashEffect;
  vehicle->wallHitEffect = parts.wallHitEffect;
  parts.vehicle = vehicle;
  return parts;
}

// Keep the x of options.start at 0: CheckSwipeVehicle accepts less than 0.0001 to either side.
SwipeVehicleParts BuildSwipeVehicle(World& world, GameObject* gameplayRoot, GameObject* camera,
                                    const SwipeVehicleOptions& options) {
  SwipeVehicleParts parts;
  GameObject* player = MakePlayer(world, gameplayRoot, options.start);
  parts.player = player;
  // Driving it is not kinematic; without gravity it keeps its height, as nothing holds it up.
  parts.body = player->AddComponent<Rigidbody>();
  parts.body->useGravity = false;
  // A trigger: neither the road's volumes nor a falling block push it.
  auto* shape = player->AddComponent<BoxCollider>();
  // As a trigger it still reports overlaps but gives no collision response.
  shape->isTrigger = true;
  shape->size = options.size;
  shape->center = Vector3(0.0f, options.size.y * 0.5f, 0.0f);

  // Has to be the player's first child, because CheckSwipeVehicle takes child 0 as the model that
  // tilts.
  parts.model = MakeObject(world, "Model", player);
  // A level of its own between the model and the holder, so the visible part can be switched off
  // without touching the object that tilts.
  parts.visual = MakeObject(world, "Visual", parts.model);
  GameObject* holderObject = nullptr;
  // The holder's object is dropped, as SwipeVehicleParts has no field for it; it can be reached
  // through parts.holder.
  parts.holder = AddModelHolder(world, parts.visual, true, holderObject);

  parts.trail = Effect(world, "Trail", player, Vector3(0.0f, 0.3f, -1.4f), Color(1.0f, 0.7f, 0.2f, 1.0f));
  parts.crashEffect = Effect(world, "CrashEffect", player, Vector3(0.0f, 0.6f, 0.0f), Color(1.0f, 0.4f, 0.1f, 1.0f));
  // Starts switched off, unlike the effects of BuildVehicle, while the trail above stays on.
  parts.crashEffect->SetActive(false);
  parts.boostEffect = Effect(world, "BoostEffect", player, Vector3(0.0f, 0.4f, -1.6f), Color(0.3f, 0.8f, 1.0f, 1.0f));
  // SwipeController is not given this effect below, so code that shows it has to take it from the
  // returned parts.
  parts.boostEffect->SetActive(false);

  parts.cameraTarget = MakeObject(world, "CameraTarget", player, Vector3(0.0f, 2.0f, 0.0f))->transform();
  // Without a camera parts.follow stays null, so callers have to test it before use.
  if (camera) parts.follow = FollowFromBehind(camera, parts.cameraTarget, options.start);
  // No switch of the scene turns the vehicle about it; the vehicle still takes its place.
  parts.orbitCentre = MakeObject(world, "OrbitCentre", gameplayRoot, options.start + Vector3(0.0f, 0.0f, 20.0f));

  auto* vehicle = player->AddComponent<SwipeController>();
  vehicle->vehicleVisual = parts.visual;
  // The script's field called player takes the trail, not the "Player" object that carries the
  // script.
  vehicle->player = parts.trail;
  vehicle->crashEffect = parts.crashEffect;
  vehicle->target = parts.orbitCentre;
  parts.vehicle = vehicle;
  return parts;
}

}  // namespace engine
