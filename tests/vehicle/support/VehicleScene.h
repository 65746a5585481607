#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"
#include "scenes/vehicle/VehiclePieces.h"
#include "vehicle/PlayerInstanciator.h"
#include "vehicle/RagdollHelper.h"
#include "vehicle/SmoothFollow.h"
#include "vehicle/turnPlayerScript.h"

namespace enginetest {

// One physics step per frame, so a volume placed now is entered in the next frame.
inline constexpr float kFrame = 0.02f;

// Two variants of the test rig that break the model contract on purpose, for what a rider
// does without them; the validation expects exactly those breaches.
struct RigOptions {
  bool toes = true;      // the bone map holds the toes
  bool animator = true;  // the rider carries its animator (and so its pose and bone map)
};

// The rider of the model contract (scenes/vehicle), on the test rig's measures: the hips
// 0.9 above the rig's root, head straight over the feet, every bone of mass 2 and not
// kinematic until the ragdoll starts; its animator starts in "Driving", the pose it holds.
// `at` is its place in the parent. Fails the test on a breach the options do not ask for.
engine::RiderRig BuildTestRider(engine::World& world, engine::GameObject* parent, const RigOptions& options = {},
                                engine::Vector3 at = engine::Vector3::zero());
using engine::RiderRig;

// The rider's animator states and get-up transitions; shared so a test can pose the rig.
std::shared_ptr<engine::AnimatorController> RiderController();

struct VehicleSceneOptions {
  int vehicleModels = 2;
  RigOptions rider;
  bool holderAnimator = true;
};

// The turning road's vehicle, built from the game scene's own pieces (scenes/vehicle): the
// vehicle models with the test rig as rider, a gameplay root with the vehicle "Player" and
// its steering pivot, the follow camera, flat ground; and the manager's object with only
// what the vehicle reads of it (the model list, the clips, the not-owned material), its
// other fields left unset. The manager is not told about the gameplay root, so its screens
// never switch the vehicle off: RestartRun() does what a run begin does. Once built, the
// scene runs the game scene's checks of these pieces and fails the test on any breach the
// options do not ask for.
//
// Built in a load: set stored keys first, then Wake() and step frames by hand.
class VehicleScene {
 public:
  explicit VehicleScene(VehicleSceneOptions options = {});
  ~VehicleScene();
  VehicleScene(const VehicleScene&) = delete;
  VehicleScene& operator=(const VehicleScene&) = delete;

  // Ends the load and runs the first frame, at whose end the vehicle finds its parts.
  void Wake();
  void Step(float deltaTime = kFrame, int frames = 1);
  // Steps whole frames for about this long.
  void StepSeconds(float seconds, float deltaTime = kFrame);
  // The gameplay root off and on, as the run begin does, then the frame that finds the parts.
  void RestartRun();

  // Scripted finger 0, seen from the next frame on; Swipe moves it by dx pixels across.
  void FingerDown(float x = 500.0f);
  void Swipe(float dx);
  void FingerUp();
  // The swipe that turns the pivot by this many degrees in one frame at the vehicle's sensitivity.
  float PixelsFor(float degrees);
  // A launched vehicle at this speed: the first touch, then the speed set at once.
  void Launch(float atSpeed = 85.0f);

  // A tagged trigger volume at a world pose; entered at the next physics step when it
  // overlaps the vehicle.
  engine::BoxCollider* AddVolume(const std::string& tag, engine::Vector3 position,
                                 engine::Quaternion rotation = engine::Quaternion::identity(),
                                 engine::Vector3 size = {4.0f, 4.0f, 1.0f});
  // The same volume put on the vehicle's position.
  engine::BoxCollider* AddVolumeAtVehicle(const std::string& tag,
                                          engine::Quaternion rotation = engine::Quaternion::identity());

  // The built copy under the holder, and the rider in it (null before it is built).
  engine::GameObject* model() const;
  RiderRig rider() const;

  engine::World world;
  engine::GameObject* managerObject = nullptr;
  engine::CasualGameManager* manager = nullptr;
  engine::GameObject* gameplayRoot = nullptr;

  engine::GameObject* player = nullptr;
  engine::turnPlayerScript* vehicle = nullptr;
  engine::AudioSource* vehicleAudio = nullptr;
  engine::Rigidbody* vehicleBody = nullptr;
  engine::AudioSource* engineSound = nullptr;
  engine::AudioSource* leanSound = nullptr;
  engine::Transform* cameraTarget = nullptr;
  engine::GameObject* modelObject = nullptr;
  engine::GameObject* holderObject = nullptr;
  engine::PlayerInstanciator* holder = nullptr;
  engine::Transform* pivot = nullptr;

  engine::GameObject* cameraObject = nullptr;
  engine::SmoothFollow* follow = nullptr;

  engine::GameObject* boostEffect = nullptr;
  engine::GameObject* crashEffect = nullptr;
  engine::GameObject* wallHitEffect = nullptr;

  engine::GameObject* templates = nullptr;
  std::vector<engine::GameObject*> models;

  std::shared_ptr<engine::AudioClip> crashClip;
  std::shared_ptr<engine::AudioClip> engineStartClip;
  std::shared_ptr<engine::AudioClip> levelCompleteClip;
  std::vector<std::shared_ptr<engine::AudioClip>> shieldHitClips;

  // The vehicle's start pose, the pose every fresh run begins at.
  static constexpr engine::Vector3 kStartPosition{0.0f, 0.0f, 0.0f};

 private:
  void Validate() const;

  VehicleSceneOptions options_;
  engine::Vector2 finger_{500.0f, 900.0f};
};

}  // namespace enginetest
