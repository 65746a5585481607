#include "support/VehicleScene.h"

#include <cmath>

#include "platform/animation/AnimatorController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/SpaceMan_AnimationController.h"
#include "scenes/SceneAssets.h"
#include "vehicle/axleScript.h"

namespace enginetest {

using namespace engine;

namespace {

GameObject* Child(World& world, const std::string& name, Transform* parent, Vector3 localPosition = {}) {
  GameObject* go = world.CreateObject(name, parent);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

Rigidbody* AddBone(GameObject* bone, Rigidbody* connectedTo) {
  auto* body = bone->AddComponent<Rigidbody>();
  body->mass = 2.0f;
  if (connectedTo) {
    auto* joint = bone->AddComponent<CharacterJoint>();
    joint->connectedBody = connectedTo;
  }
  return body;
}

}  // namespace

std::shared_ptr<AnimatorController> RiderController() { return MakeRiderController(1.0f, "Driving"); }

RiderRig BuildRider(World& world, Transform* parent, const RiderOptions& options) {
  RiderRig rig;
  rig.rider = Child(world, "Rider", parent);
  rig.helper = rig.rider->AddComponent<RagdollHelper>();
  if (options.animator) {
    rig.animator = rig.rider->AddComponent<Animator>();
    rig.animator->SetController(RiderController());
    auto* pose = rig.rider->AddComponent<SpaceMan_AnimationController>();
    pose->pose = CharacterPose::Driving;
  }

  Transform* root =
      Child(world, "Root",
            Child(world, "Skeleton", Child(world, "Armature", rig.rider->transform())->transform())->transform())
          ->transform();
  GameObject* hips = Child(world, "Hips", root, {0.0f, 0.9f, 0.0f});
  rig.hipsBody = AddBone(hips, nullptr);
  auto* hipsShape = hips->AddComponent<CapsuleCollider>();
  hipsShape->radius = 0.15f;
  hipsShape->height = 0.4f;

  GameObject* spine = Child(world, "Spine", hips->transform(), {0.0f, 0.3f, 0.0f});
  GameObject* head = Child(world, "Head", spine->transform(), {0.0f, 0.3f, 0.0f});
  AddBone(head, rig.hipsBody);
  head->AddComponent<SphereCollider>()->radius = 0.12f;

  const auto leg = [&](const char* side, float x, Transform*& foot, Transform*& toes) {
    GameObject* upper = Child(world, std::string(side) + "Leg", hips->transform(), {x, -0.1f, 0.0f});
    Rigidbody* upperBody = AddBone(upper, rig.hipsBody);
    auto* upperShape = upper->AddComponent<CapsuleCollider>();
    upperShape->radius = 0.07f;
    upperShape->height = 0.5f;
    upperShape->center = {0.0f, -0.25f, 0.0f};
    GameObject* footObject = Child(world, std::string(side) + "Foot", upper->transform(), {0.0f, -0.6f, 0.0f});
    AddBone(footObject, upperBody);
    footObject->AddComponent<BoxCollider>()->size = {0.1f, 0.08f, 0.2f};
    foot = footObject->transform();
    toes = Child(world, std::string(side) + "Toes", foot, {0.0f, -0.04f, 0.15f})->transform();
  };
  leg("Left", -0.12f, rig.leftFoot, rig.leftToes);
  leg("Right", 0.12f, rig.rightFoot, rig.rightToes);
  rig.hips = hips->transform();
  rig.head = head->transform();

  if (rig.animator) {
    rig.animator->SetBoneTransform(HumanBodyBones::Hips, rig.hips);
    rig.animator->SetBoneTransform(HumanBodyBones::Head, rig.head);
    rig.animator->SetBoneTransform(HumanBodyBones::LeftFoot, rig.leftFoot);
    rig.animator->SetBoneTransform(HumanBodyBones::RightFoot, rig.rightFoot);
    if (options.toes) {
      rig.animator->SetBoneTransform(HumanBodyBones::LeftToes, rig.leftToes);
      rig.animator->SetBoneTransform(HumanBodyBones::RightToes, rig.rightToes);
    }
  }
  return rig;
}

GameObject* BuildVehicleModel(World& world, const std::string& name, Transform* parent, const RiderOptions& options) {
  GameObject* model = Child(world, name, parent);
  GameObject* mesh = Child(world, "Mesh", model->transform());
  mesh->AddComponent<MeshRenderer>()->sharedMaterials = {std::make_shared<Material>(name + " Paint"),
                                                         std::make_shared<Material>(name + " Glass")};
  for (const char* axleName : {"FrontAxle", "RearAxle"}) {
    GameObject* axle =
        Child(world, axleName, mesh->transform(), {0.0f, 0.3f, std::string(axleName) == "FrontAxle" ? 0.8f : -0.8f});
    axle->AddComponent<axleScript>();
    axle->AddComponent<MeshRenderer>()->sharedMaterials = {std::make_shared<Material>(name + " Tyre")};
  }
  RiderRig rig = BuildRider(world, model->transform(), options);
  rig.rider->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  Child(world, "DriveEffect", model->transform())->SetActive(false);
  Child(world, "DamageEffect", model->transform())->SetActive(false);
  return model;
}

VehicleScene::VehicleScene(VehicleSceneOptions options) : options_(options) {
  world.BeginLoad();

  managerObject = world.CreateObject("GameManager", nullptr, 100);
  manager = managerObject->AddComponent<CasualGameManager>();
  crashClip = std::make_shared<AudioClip>("Crash", 1.2f);
  engineStartClip = std::make_shared<AudioClip>("EngineStart", 0.8f);
  levelCompleteClip = std::make_shared<AudioClip>("LevelComplete", 2.0f);
  shieldHitClips = {std::make_shared<AudioClip>("ShieldHit1", 0.4f), std::make_shared<AudioClip>("ShieldHit2", 0.4f)};
  manager->crashClip = crashClip;
  manager->engineStartClip = engineStartClip;
  manager->levelCompleteClip = levelCompleteClip;
  manager->shieldHitClips = shieldHitClips;
  manager->notOwnedMaterial = std::make_shared<Material>("NotOwned");

  templates = world.CreateObject("Templates");
  templates->SetActive(false);
  for (int i = 0; i < options_.vehicleModels; ++i) {
    models.push_back(BuildVehicleModel(world, "Vehicle" + std::to_string(i), templates->transform(), options_.rider));
    manager->vehicleModels.push_back(models.back());
  }

  GameObject* ground = world.CreateObject("Ground");
  auto* groundShape = ground->AddComponent<BoxCollider>();
  groundShape->size = {400.0f, 1.0f, 400.0f};
  groundShape->center = {0.0f, -0.5f, 0.0f};

  boostEffect = world.CreateObject("BoostEffect");
  crashEffect = world.CreateObject("CrashEffect");
  wallHitEffect = world.CreateObject("WallHitEffect");

  cameraObject = world.CreateObject("GameCamera");
  follow = cameraObject->AddComponent<SmoothFollow>();
  follow->distance = 10.0f;
  follow->rotationDamping = 3.0f;
  follow->heightDamping = 2.0f;

  gameplayRoot = world.CreateObject("Gameplay");
  player = world.CreateObject("Player", gameplayRoot->transform());
  player->SetTag("Player");
  player->transform()->SetPosition(kStartPosition);
  vehicleAudio = player->AddComponent<AudioSource>();
  vehicleAudio->playOnAwake = false;
  vehicleBody = player->AddComponent<Rigidbody>();
  vehicleBody->SetIsKinematic(true);
  auto* vehicleShape = player->AddComponent<BoxCollider>();
  vehicleShape->size = {1.0f, 1.0f, 2.0f};
  vehicleShape->center = {0.0f, 0.5f, 0.0f};

  GameObject* engineObject = Child(world, "EngineSound", player->transform());
  engineSound = engineObject->AddComponent<AudioSource>();
  engineSound->clip = std::make_shared<AudioClip>("Engine", 2.0f);
  engineSound->loop = true;
  GameObject* leanObject = Child(world, "LeanSound", player->transform());
  leanSound = leanObject->AddComponent<AudioSource>();
  leanSound->clip = std::make_shared<AudioClip>("Lean", 2.0f);
  leanSound->loop = true;
  leanSound->playOnAwake = false;

  cameraTarget = Child(world, "CameraTarget", player->transform(), {0.0f, 2.0f, 0.0f})->transform();
  follow->target = cameraTarget;

  modelObject = Child(world, "Model", player->transform());
  holderObject = Child(world, "Holder", modelObject->transform());
  if (options_.holderAnimator) {
    auto* holderAnimator = holderObject->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({"Base", {{"Show", 1.0f, true, nullptr}}, {}, ""});
    holderAnimator->SetController(controller);
  }
  holder = holderObject->AddComponent<PlayerInstanciator>();

  pivot = world.CreateObject("SteeringPivot", gameplayRoot->transform())->transform();

  vehicle = player->AddComponent<turnPlayerScript>();
  vehicle->modelObject = modelObject;
  vehicle->cameraObject = cameraObject;
  vehicle->steeringPivot = pivot;
  vehicle->engineSound = engineSound;
  vehicle->leanSound = leanSound;
  vehicle->boostEffect = boostEffect;
  vehicle->crashEffect = crashEffect;
  vehicle->wallHitEffect = wallHitEffect;
}

VehicleScene::~VehicleScene() = default;

void VehicleScene::Wake() {
  world.EndLoad();
  Step();
}

void VehicleScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

void VehicleScene::StepSeconds(float seconds, float deltaTime) {
  Step(deltaTime, static_cast<int>(std::lround(seconds / deltaTime)));
}

void VehicleScene::RestartRun() {
  gameplayRoot->SetActive(false);
  gameplayRoot->SetActive(true);
  Step();
}

void VehicleScene::FingerDown(float x) {
  finger_ = Vector2(x, 900.0f);
  world.input().FingerDown(0, finger_);
}

void VehicleScene::Swipe(float dx) {
  finger_.x += dx;
  world.input().FingerMove(0, finger_);
}

void VehicleScene::FingerUp() { world.input().FingerUp(0); }

float VehicleScene::PixelsFor(float degrees) {
  // A full screen width is 30 input units, each turning the pivot by 3 x sensitivity degrees.
  return degrees / (90.0f * vehicle->turnSensitivity) * static_cast<float>(world.screen().width());
}

void VehicleScene::Launch(float atSpeed) {
  FingerDown();
  Step();
  FingerUp();
  Step(kFrame, 2);
  vehicle->CallSpeedChange(atSpeed, atSpeed, 0.0f);
}

BoxCollider* VehicleScene::AddVolume(const std::string& tag, Vector3 position, Quaternion rotation, Vector3 size) {
  GameObject* volume = world.CreateObject(tag + " Volume");
  volume->SetTag(tag);
  volume->transform()->SetPositionAndRotation(position, rotation);
  auto* box = volume->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  return box;
}

BoxCollider* VehicleScene::AddVolumeAtVehicle(const std::string& tag, Quaternion rotation) {
  return AddVolume(tag, player->transform()->position(), rotation);
}

GameObject* VehicleScene::model() const {
  Transform* t = holderObject->transform();
  return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

RiderRig VehicleScene::rider() const {
  RiderRig rig;
  GameObject* built = model();
  if (!built) return rig;
  rig.rider = built->transform()->GetChild(1)->gameObject();
  rig.helper = rig.rider->GetComponent<RagdollHelper>();
  rig.animator = rig.rider->GetComponent<Animator>();
  if (rig.animator) {
    rig.hips = rig.animator->GetBoneTransform(HumanBodyBones::Hips);
    rig.head = rig.animator->GetBoneTransform(HumanBodyBones::Head);
    rig.leftFoot = rig.animator->GetBoneTransform(HumanBodyBones::LeftFoot);
    rig.rightFoot = rig.animator->GetBoneTransform(HumanBodyBones::RightFoot);
    rig.leftToes = rig.animator->GetBoneTransform(HumanBodyBones::LeftToes);
    rig.rightToes = rig.animator->GetBoneTransform(HumanBodyBones::RightToes);
  }
  if (rig.hips) rig.hipsBody = rig.hips->GetComponent<Rigidbody>();
  return rig;
}

}  // namespace enginetest
