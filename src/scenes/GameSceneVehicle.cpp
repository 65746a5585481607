/*
 * Builds the vehicle side of the game scene: the model templates with their riders, and the
 * player's vehicle with its sounds, effects, steering pivot and follow camera. The models go into
 * the manager's list, while the player object gets an empty holder carrying the component that
 * deals with its model. Small helpers add bodies, joints and particle systems so that the builders
 * read as a layout. The builders share the manager, the glow material and the scene handles as
 * members, and the manager's gameplay root and camera must exist before the vehicle is built.
 */
#include <memory>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/world/World.h"
#include "scenes/GameSceneLayout.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilder.h"
#include "vehicle/PlayerInstanciator.h"
#include "vehicle/RagdollHelper.h"
#include "vehicle/SmoothFollow.h"
#include "vehicle/SpaceMan_AnimationController.h"
#include "vehicle/axleScript.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

namespace {

// A controller with a single layer, "Base", holding the single entry "Show". Each call makes a new
// one, so holders do not share it.
std::shared_ptr<AnimatorController> HolderController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "ModelHolder";
  controller->layers.push_back({"Base", {{"Show", 1.0f, true, nullptr}}, {}, ""});
  return controller;
}

// Kinematic as saved: the rider's limbs follow the animation until a crash lets them fall.
Rigidbody* Bone(GameObject* bone, float mass, Rigidbody* connectedTo) {
  auto* body = bone->AddComponent<Rigidbody>();
  body->mass = mass;
  body->SetIsKinematic(true);
  // The hips pass null and get no joint: they are the top of the chain that the other bodies hang
  // from.
  if (connectedTo) bone->AddComponent<CharacterJoint>()->connectedBody = connectedTo;
  return body;
}

// Adds a particle system and sets only its start colour; switching the object off is left to the
// caller.
ParticleSystem* Effect(GameObject* object, Color color) {
  auto* effect = object->AddComponent<ParticleSystem>();
  effect->startColor = color;
  return effect;
}

}  // namespace

void SceneBuilder::BuildVehicleModels() {
  // Must be set before the loop, since every model puts this one material on its mesh and axles.
  playerGlow_ = std::make_shared<Material>("PlayerGlow");
  // Appended in index order, so on an empty list entry 2 is "Vehicle2".
  for (int i = 0; i < options_.vehicleModels; ++i) manager_->vehicleModels.push_back(BuildVehicleModel(i));
}

// A vehicle model: 0 the mesh with its wheel axles, 1 the rider, 2 the drive effect, 3 the
// damage effect. The player's vehicle, the store's previews and the traffic clone it.
GameObject* SceneBuilder::BuildVehicleModel(int index) {
  const std::string name = "Vehicle" + std::to_string(index);
  // Parented under the templates object, so the model is a source for clones and not itself a
  // vehicle on the road.
  GameObject* model = Object(name, templates_);

  GameObject* mesh = Object("Mesh", model, Vector3(0.0f, 0.4f, 0.0f));
  With<MeshFilter>(mesh)->mesh = Mesh::Box();
  auto paint = std::make_shared<Material>(name + " Paint");
  // The index spreads the hue: 0, 0.13 and 0.26 for the first three models. It stays below 1 up to
  // index 7, which gives 0.91.
  paint->color = Color::HSVToRGB(0.13f * static_cast<float>(index), 0.7f, 0.9f);
  // The shared glow takes slot 0 and the model's own paint slot 1. The paint is made per model, so
  // recolouring one leaves the others alone.
  With<MeshRenderer>(mesh)->sharedMaterials = {playerGlow_, paint};
  // The axles hang on the mesh, not on the model, so they add no children at the model's level and
  // its child indices hold. Their height there is 0.4 - 0.1 = 0.3.
  for (const auto& [axleName, z] : {std::pair{"FrontAxle", 0.8f}, std::pair{"RearAxle", -0.8f}}) {
    GameObject* axle = Object(axleName, mesh, Vector3(0.0f, -0.1f, z));
    With<axleScript>(axle);
    With<MeshFilter>(axle)->mesh = Mesh::Cylinder();
    With<MeshRenderer>(axle)->sharedMaterials = {playerGlow_};
  }

  // Called between the mesh and the drive effect so that the rider becomes child 1; moving this
  // call would shift the indices.
  BuildRider(model);

  GameObject* drive = Object("DriveEffect", model, Vector3(0.0f, 0.3f, -1.2f));
  Effect(drive, Color(1.0f, 0.7f, 0.2f, 1.0f));
  // Both effects are left switched off in the template, so a fresh clone shows neither until
  // something turns it on.
  drive->SetActive(false);
  GameObject* damage = Object("DamageEffect", model, Vector3(0.0f, 0.8f, 0.0f));
  Effect(damage, Color(0.3f, 0.3f, 0.3f, 1.0f));
  damage->SetActive(false);
  return model;
}

// The humanoid rider: the path Armature / Skeleton / Root / Hips leads to the hip bone; hips,
// head, legs and feet carry bodies with colliders, joined by joints to the bone above.
void SceneBuilder::BuildRider(GameObject* model) {
  GameObject* rider = Object("Rider", model, Vector3(0.0f, 0.9f, -0.2f));
  With<RagdollHelper>(rider);
  Animator* animator = With<Animator>(rider);
  animator->SetController(MakeRiderController(1.2f, "Idle"));
  With<SpaceMan_AnimationController>(rider)->pose = CharacterPose::RidingNormal;

  // The innermost call runs first, giving Armature, then Skeleton, then Root, each the parent of
  // the next.
  GameObject* root = Object("Root", Object("Skeleton", Object("Armature", rider)));
  GameObject* hips = Object("Hips", root, Vector3(0.0f, 0.1f, 0.0f));
  // Made before the other bodies because the head and both upper legs are joined to it.
  Rigidbody* hipsBody = Bone(hips, 3.0f, nullptr);
  auto* hipsShape = With<CapsuleCollider>(hips);
  hipsShape->radius = 0.15f;
  hipsShape->height = 0.45f;

  GameObject* spine = Object("Spine", hips, Vector3(0.0f, 0.3f, 0.0f));
  GameObject* head = Object("Head", spine, Vector3(0.0f, 0.35f, 0.0f));
  // The spine carries no body, so the head is joined straight to the hips although its transform
  // hangs from the spine.
  Bone(head, 1.0f, hipsBody);
  With<SphereCollider>(head)->radius = 0.13f;

  // The animator is told by hand which transform stands for which humanoid bone; a lookup by bone
  // depends on these entries matching the objects built here.
  animator->SetBoneTransform(HumanBodyBones::Hips, hips->transform());
  animator->SetBoneTransform(HumanBodyBones::Spine, spine->transform());
  animator->SetBoneTransform(HumanBodyBones::Head, head->transform());
  // One row per side, mirrored in x, so both legs come from the same code and differ only in name,
  // offset and bone ids.
  const struct {
    const char* side;
    float x;
    HumanBodyBones leg, foot, toes;
  } legs[] = {
      {"Left", -0.12f, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftFoot, HumanBodyBones::LeftToes},
      {"Right", 0.12f, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightFoot, HumanBodyBones::RightToes},
  };
  for (const auto& side : legs) {
    GameObject* leg = Object(std::string(side.side) + "UpperLeg", hips, Vector3(side.x, -0.1f, 0.15f));
    Rigidbody* legBody = Bone(leg, 1.5f, hipsBody);
    auto* legShape = With<CapsuleCollider>(leg);
    legShape->radius = 0.07f;
    legShape->height = 0.5f;
    // Halfway between the leg's origin and the foot, which hangs at y -0.5.
    legShape->center = Vector3(0.0f, -0.25f, 0.0f);
    GameObject* foot = Object(std::string(side.side) + "Foot", leg, Vector3(0.0f, -0.5f, 0.1f));
    // Joined to its own leg, not to the hips, so the chain runs hips, leg, foot.
    Bone(foot, 0.5f, legBody);
    With<BoxCollider>(foot)->size = Vector3(0.1f, 0.08f, 0.22f);
    // The toes get a transform and a bone entry but no body or collider; they move with the foot.
    GameObject* toes = Object(std::string(side.side) + "Toes", foot, Vector3(0.0f, -0.04f, 0.15f));
    animator->SetBoneTransform(side.leg, leg->transform());
    animator->SetBoneTransform(side.foot, foot->transform());
    animator->SetBoneTransform(side.toes, toes->transform());
  }
}

// Puts the player under the manager's gameplay root and wires its parts together. The root and the
// game camera are dereferenced without a test, so the manager must already hold both.
void SceneBuilder::BuildVehicle() {
  CasualGameManager& m = *manager_;
  GameObject* gameplay = m.gameplayRoot.get();
  scene_.gameplayRoot = gameplay;

  GameObject* player = Object("Player", gameplay, layout::kVehicleStart);
  player->SetTag("Player");
  scene_.player = player;
  auto* oneShots = With<AudioSource>(player);
  oneShots->playOnAwake = false;
  auto* body = With<Rigidbody>(player);
  // With gravity off and the body kinematic, forces do not move the vehicle; its position comes
  // from code.
  body->useGravity = false;
  body->SetIsKinematic(true);
  // The vehicle's one collider, through which the tiles' volumes report it.
  auto* shape = With<BoxCollider>(player);
  shape->size = layout::kVehicleSize;
  // Raised by half the height so the box stands on the vehicle's origin: a height of 1 would put
  // the centre at 0.5 and the bottom at 0.
  shape->center = Vector3(0.0f, layout::kVehicleSize.y * 0.5f, 0.0f);

  GameObject* modelObject = Object("Model", player);
  GameObject* holder = Object("ModelHolder", modelObject);
  With<Animator>(holder)->SetController(HolderController());
  With<PlayerInstanciator>(holder);

  // The follow camera aims at this point, 2 above the vehicle's origin, instead of at the vehicle
  // itself.
  GameObject* target = Object("CameraTarget", player, Vector3(0.0f, 2.0f, 0.0f));

  GameObject* engineObject = Object("EngineSound", player);
  auto* engine = With<AudioSource>(engineObject);
  engine->clip = std::make_shared<AudioClip>("Engine", 2.0f);
  engine->loop = true;  // playing from the vehicle's enable on; the vehicle only stops it
  GameObject* leanObject = Object("LeanSound", player);
  auto* lean = With<AudioSource>(leanObject);
  lean->clip = std::make_shared<AudioClip>("Lean", 1.5f);
  lean->loop = true;
  lean->playOnAwake = false;
  // Starts silent and not playing, unlike the engine sound above.
  lean->SetVolume(0.0f);

  GameObject* boost = Object("BoostEffect", player, Vector3(0.0f, 0.4f, -1.4f));
  Effect(boost, Color(0.3f, 0.8f, 1.0f, 1.0f));
  GameObject* crash = Object("CrashEffect", player, Vector3(0.0f, 0.6f, 0.0f));
  Effect(crash, Color(1.0f, 0.4f, 0.1f, 1.0f));
  GameObject* wallHit = Object("WallHitEffect", player);
  Effect(wallHit, Color(0.9f, 0.9f, 1.0f, 1.0f));

  // Wakes the moving obstacles ahead. Its own body keeps its volumes from reporting to the
  // vehicle, which would otherwise count every tile start it passes.
  GameObject* activator = Object("ObstacleActivator", player, Vector3(0.0f, 0.0f, layout::kActivatorAhead));
  auto* activatorBody = With<Rigidbody>(activator);
  activatorBody->useGravity = false;
  activatorBody->SetIsKinematic(true);
  auto* activatorShape = With<BoxCollider>(activator);
  activatorShape->isTrigger = true;
  activatorShape->size = Vector3(2.0f, 2.0f, layout::kVolumeDepth);
  // The box is 2 high, so lifting its centre by 1 more than the volume lift puts its bottom
  // exactly at that lift.
  activatorShape->center = Vector3(0.0f, layout::kVolumeLift + 1.0f, 0.0f);
  scene_.obstacleActivator = activator;

  // A sibling of the player, not a child, so moving or turning the vehicle does not carry the
  // pivot along. Both start at the same place.
  GameObject* pivot = Object("SteeringPivot", gameplay, layout::kVehicleStart);
  scene_.steeringPivot = pivot->transform();

  GameObject* cameraObject = m.gameCamera->gameObject();
  // Uses the same 5 up and 10 back as the follow's height and distance below.
  cameraObject->transform()->SetPosition(layout::kVehicleStart + Vector3(0.0f, 5.0f, -10.0f));
  auto* follow = With<SmoothFollow>(cameraObject);
  follow->target = target->transform();
  follow->distance = 10.0f;
  follow->height = 5.0f;
  follow->rotationDamping = 3.0f;
  follow->heightDamping = 2.0f;
  scene_.follow = follow;

  // Added once all the parts it refers to exist, so each reference below can be filled at once.
  auto* vehicle = With<turnPlayerScript>(player);
  vehicle->modelObject = modelObject;
  vehicle->cameraObject = cameraObject;
  vehicle->steeringPivot = pivot->transform();
  vehicle->engineSound = engine;
  vehicle->leanSound = lean;
  vehicle->boostEffect = boost;
  vehicle->crashEffect = crash;
  vehicle->wallHitEffect = wallHit;
  scene_.vehicle = vehicle;
}

}  // namespace engine
