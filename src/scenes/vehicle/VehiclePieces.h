#pragma once

#include <memory>

#include "platform/math/Vector3.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/VehicleModelShape.h"
#include "vehicle/SpaceMan_AnimationController.h"

namespace engine {

class AudioSource;
class GameObject;
class Material;
class PlayerInstanciator;
class RagdollHelper;
class Rigidbody;
class SmoothFollow;
class SwipeController;
class Transform;
class World;
class turnPlayerScript;

// The vehicle's pieces of a scene, shared by the game scene and the test scenes: the rider,
// the vehicle models and the player's vehicle.

struct RiderOptions {
  RiderShapeOptions shape;
  // The pose the rider holds on the vehicle; played only by a rider with an animator.
  CharacterPose pose = CharacterPose::RidingNormal;
};
// The rider rig of the model contract with its ragdoll and, on a rider with an animator,
// its pose.
struct RiderRig : RiderShape {
  RagdollHelper* helper = nullptr;
};
RiderRig BuildRider(World& world, GameObject* parent, const RiderOptions& options = {});

// A vehicle model "Vehicle<index>" with its behaviours: the wheels' axle scripts and the
// rider's.
GameObject* BuildVehicleModel(World& world, GameObject* parent, int index, const std::shared_ptr<Material>& glow,
                              const RiderOptions& rider = {});

struct VehicleOptions {
  Vector3 start = layout::kVehicleStart;
  Vector3 size = layout::kVehicleSize;
  // Off, the model holder has no animator to switch.
  bool holderAnimator = true;
  // Off, the three effects stand at the scene's root instead of riding with the vehicle, so
  // an effect stays where the vehicle put it.
  bool effectsOnVehicle = true;
};
struct VehicleParts {
  GameObject* player = nullptr;
  turnPlayerScript* vehicle = nullptr;
  AudioSource* oneShots = nullptr;
  Rigidbody* body = nullptr;
  GameObject* modelObject = nullptr;
  GameObject* holderObject = nullptr;
  PlayerInstanciator* holder = nullptr;
  Transform* cameraTarget = nullptr;
  AudioSource* engineSound = nullptr;
  AudioSource* leanSound = nullptr;
  GameObject* boostEffect = nullptr;
  GameObject* crashEffect = nullptr;
  GameObject* wallHitEffect = nullptr;
  GameObject* obstacleActivator = nullptr;
  Transform* steeringPivot = nullptr;
  SmoothFollow* follow = nullptr;
};
// The vehicle "Player" under the gameplay root: its one-shot source, a kinematic body with
// its one collider, the model object whose child 0 is the model holder, the camera target,
// the engine and lean sounds, the three effects and the obstacle activator ahead; the
// steering pivot beside it; the follow camera on `camera`.
VehicleParts BuildVehicle(World& world, GameObject* gameplayRoot, GameObject* camera,
                          const VehicleOptions& options = {});

struct SwipeVehicleOptions {
  // The straight road's vehicle stays at x = 0: its first sideways step is its x.
  Vector3 start = layout::kVehicleStart;
  Vector3 size = layout::kVehicleSize;
};
struct SwipeVehicleParts {
  GameObject* player = nullptr;
  SwipeController* vehicle = nullptr;
  Rigidbody* body = nullptr;
  GameObject* model = nullptr;
  GameObject* visual = nullptr;
  PlayerInstanciator* holder = nullptr;
  GameObject* trail = nullptr;
  GameObject* crashEffect = nullptr;
  GameObject* boostEffect = nullptr;
  GameObject* orbitCentre = nullptr;
  Transform* cameraTarget = nullptr;
  SmoothFollow* follow = nullptr;
};
// The straight road's vehicle "Player" under the gameplay root: a body without gravity and
// its one collider, a trigger; 0 the model that tilts, holding the visible part and in it the
// model holder; the trail (hidden in a crash), the crash effect, the boost effect the road
// shows, the camera target; the orbit centre ahead; the follow camera on `camera` (none
// without one).
SwipeVehicleParts BuildSwipeVehicle(World& world, GameObject* gameplayRoot, GameObject* camera,
                                    const SwipeVehicleOptions& options = {});

}  // namespace engine
