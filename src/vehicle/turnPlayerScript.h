#pragma once

#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "vehicle/RagdollHelper.h"
#include "vehicle/SmoothFollow.h"

namespace engine {

class CasualGameManager;

// The player's vehicle on the turning road, on the object named and tagged "Player" under
// the gameplay root. A horizontal swipe turns a separate steering pivot, the vehicle's
// heading follows it, the model leans into the turn, and the vehicle moves along its own
// heading; tagged trigger volumes crash it, bounce it off walls, boost it, count tiles and
// finish the level. It moves by setting its pose every frame, by the manager's clamped step.
class turnPlayerScript : public Behaviour {
  ENGINE_COMPONENT(turnPlayerScript, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, bool, invincible) = false;
  FIELD(Required, Ref<GameObject>, modelObject);
  FIELD(Required, Ref<Transform>, steeringPivot);
  FIELD(Setting, float, swipeGainX) = 30.0f;
  FIELD(Setting, float, swipeGainY) = 30.0f;
  FIELD(Required, Ref<GameObject>, boostEffect);
  FIELD(Required, Ref<GameObject>, crashEffect);
  FIELD(Required, Ref<GameObject>, wallHitEffect);
  FIELD(Required, Ref<GameObject>, cameraObject);
  FIELD(Setting, bool, invertLean) = false;

  // --- state
  // Found in the built model: modelObject / 0 (vehicleHolder) / 0 (the model) / 0 (mesh),
  // and the mesh's siblings 1 (rider), 2 (drive effect), 3 (damage effect).
  FIELD(State, Ref<GameObject>, vehicleMesh);
  FIELD(State, Ref<GameObject>, riderRagdoll);
  FIELD(State, Ref<Rigidbody>, ragdollHips);  // rider / 0 / 0 / 0 / 0
  FIELD(State, Vector3, cameraTargetHome);
  FIELD(State, Ref<RagdollHelper>, ragdollHelper);
  FIELD(State, Ref<Transform>, vehicleHolder);
  FIELD(State, Quaternion, vehicleHolderHome);
  FIELD(State, Ref<AudioSource>, audioSource);  // the vehicle's own, for one-shot clips
  FIELD(Required, Ref<AudioSource>, engineSound);  // the scene has it playing; the vehicle only stops it
  FIELD(Required, Ref<AudioSource>, leanSound);
  // Heading reference of the 115-degree rule: the last tile start, or the vehicle itself.
  FIELD(State, Ref<Transform>, currentTile);
  FIELD(State, float, headingError) = 0.0f;
  FIELD(State, float, startSpeed) = 85.0f;
  FIELD(State, float, cruiseSpeed) = 0.0f;
  // Not reset when enabled: the first touch of a run ramps from what the last run left.
  FIELD(State, float, speed) = 0.0f;
  FIELD(State, bool, runOver) = false;
  FIELD(State, bool, wallHitGuard) = false;
  FIELD(State, bool, partsReady) = false;
  FIELD(State, bool, crashHandled) = false;
  FIELD(State, bool, finished) = false;
  FIELD(State, float, turnFollowRate) = 10.0f;
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, bool, started) = false;
  FIELD(State, float, leanAngle) = 0.0f;  // degrees, -60..60; read by the side camera
  FIELD(State, Touch, touch);
  FIELD(State, Vector2, steerInput);
  FIELD(State, Vector2, lastSteerInput);
  FIELD(State, Ref<Transform>, modelRoot);
  FIELD(State, Ref<GameObject>, driveEffect);
  FIELD(State, Ref<GameObject>, damageEffect);
  FIELD(State, Ref<SmoothFollow>, smoothFollow);
  FIELD(State, float, baseCameraDistance) = 0.0f;
  FIELD(State, float, turnSensitivity) = 0.5f;
  FIELD(State, Vector3, startPosition);
  FIELD(State, Quaternion, startRotation);
  FIELD(State, int, lastTileId) = 0;
  // Where a resumed run restarts; kept across runs.
  FIELD(State, Ref<Transform>, lastTileStart);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations
  // Replaces the running speed routine; a duration of 0 sets the speed within the call.
  void CallSpeedChange(float from, float to, float duration);

 private:
  enum class TagReaction { Crash, Boost, Brake, Wall, TileEnd, TileStart, Finish };
  // Built on first use, shared by every vehicle; false for a tag outside the table.
  static bool ReactionFor(std::string_view tag, TagReaction& reaction);
  void FindParts();
  void SteerFromTouch(CasualGameManager& manager);
  void Crash();
  void Boost();
  void BounceOffWall(Collider& wall);
  void RaiseCruiseSpeed();
  void EnterTile(Transform& tile);
  void ReachFinishLine(Collider& line);
  // The manager's clamped frame step; 0 without a manager.
  float ClampedStep() const;
  static void Show(const Ref<GameObject>& object, bool shown);

  FIELD(State, RoutineHandle, speedRoutine_);
  FIELD(State, bool, reportedNoManager_) = false;
  FIELD(State, bool, reportedNoParts_) = false;
  FIELD(State, bool, reportedNoShieldClips_) = false;

  // --- timed routines
  Routine SpeedChangeRoutine(float from, float to, float duration);
  Routine FindPartsRoutine();
  Routine CrashReportRoutine();
  Routine RagdollRecoverRoutine();
  Routine CameraDistanceRoutine(float targetDistance, float duration);
  Routine FinishSpinRoutine();
  Routine WallHitGuardRoutine();
};

}  // namespace engine
