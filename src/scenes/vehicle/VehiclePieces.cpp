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
#include "vehicle/axleScript.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

namespace {

std::shared_ptr<AnimatorController> HolderController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "ModelHolder";
  controller->layers.push_back({"Base", {{"Show", 1.0f, true, nullptr}}, {}, ""});
  return controller;
}

GameObject* Effect(World& world, const std::string& name, GameObject* parent, Vector3 at, Color color) {
  GameObject* effect = MakeObject(world, name, parent, at);
  effect->AddComponent<ParticleSystem>()->startColor = color;
  return effect;
}

void DressRider(GameObject& rider, const RiderOptions& options, RiderRig& rig) {
  rig.helper = rider.AddComponent<RagdollHelper>();
  if (rig.animator) rider.AddComponent<SpaceMan_AnimationController>()->pose = options.pose;
}

}  // namespace

RiderRig BuildRider(World& world, GameObject* parent, const RiderOptions& options) {
  RiderRig rig;
  static_cast<RiderShape&>(rig) = BuildRiderShape(world, parent, options.shape);
  DressRider(*rig.rider, options, rig);
  return rig;
}

GameObject* BuildVehicleModel(World& world, GameObject* parent, int index, const std::shared_ptr<Material>& glow,
                              const RiderOptions& rider) {
  VehicleModelShape shape = BuildVehicleModelShape(world, parent, index, glow, rider.shape);
  shape.frontAxle->AddComponent<axleScript>();
  shape.rearAxle->AddComponent<axleScript>();
  RiderRig rig;
  static_cast<RiderShape&>(rig) = shape.rider;
  DressRider(*rig.rider, rider, rig);
  return shape.model;
}

VehicleParts BuildVehicle(World& world, GameObject* gameplayRoot, GameObject* camera, const VehicleOptions& options) {
  VehicleParts parts;
  GameObject* player = MakeObject(world, "Player", gameplayRoot, options.start);
  player->SetTag("Player");
  parts.player = player;
  parts.oneShots = player->AddComponent<AudioSource>();
  parts.oneShots->playOnAwake = false;
  parts.body = player->AddComponent<Rigidbody>();
  parts.body->useGravity = false;
  parts.body->SetIsKinematic(true);
  // The vehicle's one collider, through which the tiles' volumes report it.
  auto* shape = player->AddComponent<BoxCollider>();
  shape->size = options.size;
  shape->center = Vector3(0.0f, options.size.y * 0.5f, 0.0f);

  parts.modelObject = MakeObject(world, "Model", player);
  parts.holderObject = MakeObject(world, "ModelHolder", parts.modelObject);
  if (options.holderAnimator) parts.holderObject->AddComponent<Animator>()->SetController(HolderController());
  parts.holder = parts.holderObject->AddComponent<PlayerInstanciator>();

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
  parts.leanSound->SetVolume(0.0f);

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
  activatorShape->size = Vector3(2.0f, 2.0f, layout::kVolumeDepth);
  activatorShape->center = Vector3(0.0f, layout::kVolumeLift + 1.0f, 0.0f);
  parts.obstacleActivator = activator;

  parts.steeringPivot = MakeObject(world, "SteeringPivot", gameplayRoot, options.start)->transform();

  camera->transform()->SetPosition(options.start + Vector3(0.0f, 5.0f, -10.0f));
  parts.follow = camera->AddComponent<SmoothFollow>();
  parts.follow->target = parts.cameraTarget;
  parts.follow->distance = 10.0f;
  parts.follow->height = 5.0f;
  parts.follow->rotationDamping = 3.0f;
  parts.follow->heightDamping = 2.0f;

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

}  // namespace engine
