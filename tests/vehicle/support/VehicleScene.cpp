/*
 * Builds the turning vehicle with its models, test riders, camera and ground from the game scene's
 * builders, validates the result, and offers helpers that script a finger and step frames.
 * Construction happens inside a load that Wake() ends, so stored keys and fields can be set in
 * between. The rig options are passed to both the builder and the validation, which is how a
 * deliberately broken rider gets through while any other breach fails the test.
 */
#include "support/VehicleScene.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/AnimatorController.h"
#include "platform/render/Material.h"
#include "scenes/common/SceneAssets.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/manager/ManagerChecks.h"
#include "scenes/manager/ManagerPieces.h"
#include "scenes/vehicle/VehicleChecks.h"

namespace enginetest {

using namespace engine;

namespace {

// Translates the test's two switches into the builder's rider options and fixes the measures. Bone
// offsets add up from the rig's root: the hips at 0.9, a leg 0.1 lower at 0.8, its foot 0.6 lower
// at 0.2. Tests that rely on heights or masses depend on these numbers.
engine::RiderOptions TestRig(const RigOptions& options, Vector3 at) {
  engine::RiderOptions rider;
  RiderShapeOptions& o = rider.shape;
  o.at = at;
  o.hips = {0.0f, 0.9f, 0.0f};
  o.head = {0.0f, 0.3f, 0.0f};
  o.leg = {0.12f, -0.1f, 0.0f};
  o.foot = {0.0f, -0.6f, 0.0f};
  o.hipsMass = o.headMass = o.legMass = o.footMass = 2.0f;
  o.hipsHeight = 0.4f;
  o.headRadius = 0.12f;
  o.footSize = {0.1f, 0.08f, 0.2f};
  o.kinematicBones = false;
  o.defaultState = "Driving";
  o.getUpFromBackSeconds = 1.0f;
  o.animator = options.animator;
  o.toesInBoneMap = options.toes;
  rider.pose = CharacterPose::Driving;
  return rider;
}

// Fails the test on every breach but those the rig's options ask for.
void ExpectOnly(const SceneCheck& check, const RigOptions& rig, const std::string& scene) {
  // Breaches are matched by their wording: with toes off, any text holding "toes" passes, and with
  // toes on the same text fails. Rewording a breach in the checks can therefore make an intended
  // one fail here.
  for (const std::string& breach : check.breaches()) {
    const bool meant = (!rig.toes && breach.find("toes") != std::string::npos) ||
                       (!rig.animator && breach.find("no animator") != std::string::npos);
    if (!meant) ADD_FAILURE() << scene << ": " << breach;
  }
}

}  // namespace

// Uses the same state name and one second get-up time as TestRig, so a test posing a rig by hand
// works with matching states.
std::shared_ptr<AnimatorController> RiderController() { return MakeRiderController(1.0f, "Driving"); }

// Checks the rig right after building it. A breach is recorded as a failure without stopping, so
// the caller gets its rig back either way.
RiderRig BuildTestRider(World& world, GameObject* parent, const RigOptions& options, Vector3 at) {
  RiderRig rig = BuildRider(world, parent, TestRig(options, at));
  SceneCheck check;
  CheckRider(*rig.rider, "rider", check);
  ExpectOnly(check, options, "BuildTestRider");
  return rig;
}

VehicleScene::VehicleScene(VehicleSceneOptions options) : options_(options) {
  world.BeginLoad();

  const ManagerObject built = BuildManagerObject(world);
  managerObject = built.object;
  manager = built.manager;
  // The clips are held by the scene as well as by the manager, so a test can tell by pointer which
  // one was played.
  crashClip = std::make_shared<AudioClip>("Crash", 1.2f);
  engineStartClip = std::make_shared<AudioClip>("EngineStart", 0.8f);
  levelCompleteClip = std::make_shared<AudioClip>("LevelComplete", 2.0f);
  shieldHitClips = {std::make_shared<AudioClip>("ShieldHit1", 0.4f), std::make_shared<AudioClip>("ShieldHit2", 0.4f)};
  manager->crashClip = crashClip;
  manager->engineStartClip = engineStartClip;
  manager->levelCompleteClip = levelCompleteClip;
  manager->shieldHitClips = shieldHitClips;
  manager->notOwnedMaterial = std::make_shared<Material>("NotOwned");

  templates = MakeObject(world, "Templates", nullptr, false);
  const auto glow = std::make_shared<Material>("PlayerGlow");
  // Each template is listed both here and on the manager in the same order, so index i means the
  // same model in both. With vehicleModels at 0 both lists stay empty.
  for (int i = 0; i < options_.vehicleModels; ++i) {
    models.push_back(BuildVehicleModel(world, templates, i, glow, TestRig(options_.rider, {0.0f, 1.0f, 0.0f})));
    manager->vehicleModels.push_back(models.back());
  }

  GameObject* ground = world.CreateObject("Ground");
  auto* groundShape = ground->AddComponent<BoxCollider>();
  groundShape->size = {400.0f, 1.0f, 400.0f};
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height of the start
  // position.
  groundShape->center = {0.0f, -0.5f, 0.0f};

  cameraObject = MakeObject(world, "GameCamera", nullptr);
  gameplayRoot = MakeObject(world, "Gameplay", nullptr);
  VehicleOptions vehicleOptions;
  vehicleOptions.start = kStartPosition;
  vehicleOptions.size = {1.0f, 1.0f, 2.0f};
  vehicleOptions.holderAnimator = options_.holderAnimator;
  // Where the vehicle puts an effect is read after the step that put it there.
  vehicleOptions.effectsOnVehicle = false;
  const VehicleParts parts = BuildVehicle(world, gameplayRoot, cameraObject, vehicleOptions);
  player = parts.player;
  vehicle = parts.vehicle;
  vehicleAudio = parts.oneShots;
  vehicleBody = parts.body;
  engineSound = parts.engineSound;
  leanSound = parts.leanSound;
  cameraTarget = parts.cameraTarget;
  modelObject = parts.modelObject;
  holderObject = parts.holderObject;
  holder = parts.holder;
  pivot = parts.steeringPivot;
  follow = parts.follow;
  boostEffect = parts.boostEffect;
  crashEffect = parts.crashEffect;
  wallHitEffect = parts.wallHitEffect;
  // Comes last because it reads the models, the player and the gameplay root set above.
  Validate();
}

// Collects the breaches of all checks before judging them, so a single run shows every unexpected
// one. Models are named by index to tell which template broke a rule.
void VehicleScene::Validate() const {
  SceneCheck check;
  CheckManagerObject(manager, check);
  for (std::size_t i = 0; i < models.size(); ++i) CheckVehicleModel(*models[i], "vehicle model " + std::to_string(i), check);
  CheckVehicle(player, gameplayRoot, check);
  // The manager is a stand-in: the vehicle reads only the few fields set above.
  CheckRequiredFields(world, check, {manager});
  ExpectOnly(check, options_.rider, "VehicleScene");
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
  // Rounded rather than cut off, because 0.02 has no exact float form and a quotient just under a
  // whole number would lose a frame. 0.5 s at 0.02 gives 25 frames, 2.1 s gives 105.
  Step(deltaTime, static_cast<int>(std::lround(seconds / deltaTime)));
}

void VehicleScene::RestartRun() {
  gameplayRoot->SetActive(false);
  gameplayRoot->SetActive(true);
  // One frame is already spent here, so a caller sees the vehicle with its parts found and need
  // not step first.
  Step();
}

void VehicleScene::FingerDown(float x) {
  finger_ = Vector2(x, 900.0f);
  world.input().FingerDown(0, finger_);
}

void VehicleScene::Swipe(float dx) {
  // Builds on the stored position, so a swipe needs an earlier FingerDown() to start from; only x
  // changes.
  finger_.x += dx;
  world.input().FingerMove(0, finger_);
}

void VehicleScene::FingerUp() { world.input().FingerUp(0); }

// Inverts the steering: at sensitivity 0.5 a full width turns 45 degrees, so 10 degrees needs 10 /
// 45, about 0.22 of the screen width. A sensitivity of zero has no answer, and changing the
// sensitivity afterwards makes the result stale.
float VehicleScene::PixelsFor(float degrees) {
  // A full screen width is 30 input units, each turning the pivot by 3 x sensitivity degrees.
  return degrees / (90.0f * vehicle->turnSensitivity) * static_cast<float>(world.screen().width());
}

void VehicleScene::Launch(float atSpeed) {
  FingerDown();
  Step();
  FingerUp();
  // Two frames, because the lifting frame still repeats the last steering input and only the next
  // one, with no touch, clears it.
  Step(kFrame, 2);
  // From and to are equal and the duration is zero, so the speed holds at once instead of
  // following the first touch's slow ramp. It has to come after that touch, which starts the ramp.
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

// Looks the copy up on each call, so a rebuilt model is found too; a pointer kept from before a
// rebuild may be stale.
GameObject* VehicleScene::model() const {
  Transform* t = holderObject->transform();
  return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

RiderRig VehicleScene::rider() const {
  RiderRig rig;
  GameObject* built = model();
  if (!built) return rig;
  // Relies on the model's child order, with the rider at index 1.
  rig.rider = built->transform()->GetChild(1)->gameObject();
  rig.helper = rig.rider->GetComponent<RagdollHelper>();
  rig.animator = rig.rider->GetComponent<Animator>();
  // A rig built without an animator has no bone map to ask, so its bones and hips body stay null
  // while rider and helper are still filled in.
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
