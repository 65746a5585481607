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
  ENGINE_COMPONENT(turnPlayerScript, vehicleMesh, riderRagdoll, ragdollHips, ragdollHelper, vehicleHolder, audioSource,
                   engineSound, leanSound, currentTile, modelObject, cachedTransform, steeringPivot, modelRoot,
                   driveEffect, boostEffect, crashEffect, wallHitEffect, damageEffect, cameraObject, smoothFollow,
                   lastTileStart)

 public:
  // Found in the built model: modelObject / 0 (vehicleHolder) / 0 (the model) / 0 (mesh),
  // and the mesh's siblings 1 (rider), 2 (drive effect), 3 (damage effect).
  Ref<GameObject> vehicleMesh;
  Ref<GameObject> riderRagdoll;
  Ref<Rigidbody> ragdollHips;  // rider / 0 / 0 / 0 / 0
  Vector3 cameraTargetHome;
  Ref<RagdollHelper> ragdollHelper;
  Ref<Transform> vehicleHolder;
  Quaternion vehicleHolderHome;
  Ref<AudioSource> audioSource;  // the vehicle's own, for one-shot clips
  Ref<AudioSource> engineSound;  // the scene has it playing; the vehicle only stops it
  Ref<AudioSource> leanSound;
  // Heading reference of the 115-degree rule: the last tile start, or the vehicle itself.
  Ref<Transform> currentTile;
  float headingError = 0.0f;
  bool invincible = false;
  Ref<GameObject> modelObject;
  float startSpeed = 85.0f;
  float cruiseSpeed = 0.0f;
  // Not reset when enabled: the first touch of a run ramps from what the last run left.
  float speed = 0.0f;
  bool runOver = false;
  bool wallHitGuard = false;
  bool partsReady = false;
  bool crashHandled = false;
  bool finished = false;
  float turnFollowRate = 10.0f;
  Ref<Transform> cachedTransform;
  Ref<Transform> steeringPivot;
  bool started = false;
  float leanAngle = 0.0f;  // degrees, -60..60; read by the side camera
  Touch touch;
  float swipeGainX = 30.0f;
  float swipeGainY = 30.0f;
  Vector2 steerInput;
  Vector2 lastSteerInput;
  Ref<Transform> modelRoot;
  Ref<GameObject> driveEffect;
  Ref<GameObject> boostEffect;
  Ref<GameObject> crashEffect;
  Ref<GameObject> wallHitEffect;
  Ref<GameObject> damageEffect;
  Ref<GameObject> cameraObject;
  Ref<SmoothFollow> smoothFollow;
  float baseCameraDistance = 0.0f;
  float turnSensitivity = 0.5f;
  bool invertLean = false;
  Vector3 startPosition;
  Quaternion startRotation;
  int lastTileId = 0;
  // Where a resumed run restarts; kept across runs.
  Ref<Transform> lastTileStart;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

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

  Routine SpeedChangeRoutine(float from, float to, float duration);
  Routine FindPartsRoutine();
  Routine CrashReportRoutine();
  Routine RagdollRecoverRoutine();
  Routine CameraDistanceRoutine(float targetDistance, float duration);
  Routine FinishSpinRoutine();
  Routine WallHitGuardRoutine();

  RoutineHandle speedRoutine_;
  bool reportedNoManager_ = false;
  bool reportedNoParts_ = false;
  bool reportedNoShieldClips_ = false;
};

}  // namespace engine
