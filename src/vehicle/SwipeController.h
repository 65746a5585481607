#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

class Collider;
struct Touch;

// The vehicle of the straight road, which stays at its place while the road moves toward
// it. A horizontal drag pushes a smoothed sideways step that the vehicle glides toward,
// and its model (the first child) tilts with the motion; scene switches let drags also
// pitch, roll or orbit it. A volume tagged "Obstacle" crashes it: the road stops at once
// and the manager hears of it 3 seconds later. A "Finish Line" stops the road over half a
// second and completes the level. By the engine's own frame time and clock.
class SwipeController : public Behaviour {
  ENGINE_COMPONENT(SwipeController, Behaviour)

 public:
  // --- set by the scene
  // Hidden at a crash and at the finish, shown at a reset.
  FIELD(Required, Ref<GameObject>, vehicleVisual);
  FIELD(Setting, bool, controlEnabled) = true;
  // Growth per second of the clock of the smoothing factor; no smoothing after 500 s.
  FIELD(Setting, float, smoothingPerSecond) = 0.002f;
  // A horizontal drag moves the vehicle sideways but neither rolls nor orbits it.
  FIELD(Setting, bool, lateralTurnLocked) = true;
  // Per second: how fast the world x follows targetX.
  FIELD(Setting, float, followRate) = 2.0f;
  FIELD(Setting, bool, pitchEnabled) = false;
  // Factor of the roll, the free orbit and the model's tilt.
  FIELD(Setting, float, lateralSensitivity) = 1.0f;
  FIELD(Setting, bool, limitYaw) = false;
  FIELD(Setting, float, blockedYawMin1) = 0.0f;
  FIELD(Setting, float, blockedYawMax1) = 360.0f;
  FIELD(Setting, float, blockedYawMin2) = 0.0f;
  FIELD(Setting, float, blockedYawMax2) = 360.0f;
  // Pixels: the upper cap of a vertical drag step (there is no lower one).
  FIELD(Setting, float, pitchDeltaMax) = 4.0f;
  // The orbit centre; its world position is taken before the first frame.
  FIELD(Required, Ref<GameObject>, target);
  // Tilts by orbiting the world origin inside the pitch window instead of turning in place.
  FIELD(Setting, bool, pitchOrbits) = false;
  // A horizontal drag orbits targetPosition instead of rolling the vehicle.
  FIELD(Setting, bool, lateralOrbits) = false;
  FIELD(Setting, bool, touchEnabled) = true;
  // A drag across the whole short side of the screen adds up to this many units.
  FIELD(Setting, float, lateralPixelsScale) = 200.0f;
  FIELD(Required, Ref<GameObject>, crashEffect);
  // Hidden during a crash, shown at a reset.
  FIELD(Required, Ref<GameObject>, player);

  // --- state
  // World position at creation.
  FIELD(State, Vector3, startPosition);
  // An obstacle was entered; the crash starts at the next frame.
  FIELD(State, bool, crashPending) = false;
  // The crash runs; until a reset the frame does nothing and obstacles are ignored.
  FIELD(State, bool, crashed) = false;
  FIELD(State, float, pitchDelta) = 0.0f;
  // 4 until the first frame, 2 from then on.
  FIELD(State, float, pitchSpeed) = 4.0f;
  // This frame's horizontal drag step in scaled units; 0 at the end of every frame.
  FIELD(State, float, lateralDelta) = 0.0f;
  FIELD(State, float, smoothedLateral) = 0.0f;
  FIELD(State, Vector2, lastTouchPosition);
  FIELD(State, Vector3, targetPosition);
  FIELD(State, Ref<Transform>, cachedTransform);
  // The first child, the model that tilts, and its local rotation before the first frame.
  FIELD(State, Ref<Transform>, model);
  FIELD(State, Quaternion, modelHomeRotation);
  FIELD(State, float, tilt) = 0.0f;
  // 1 while the smoothed step is not 0, 2 when it is.
  FIELD(State, float, tiltRate) = 1.0f;
  // The world x the vehicle follows.
  FIELD(State, float, targetX) = 0.0f;
  // Pixels: the smaller of the screen's width and height.
  FIELD(State, float, screenMin) = 0.0f;
  FIELD(State, Ref<Transform>, crashEffectTransform);
  // Kinematic during a crash.
  FIELD(State, Ref<Rigidbody>, body);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations
  void PlayerReset();
  // Changes nothing the vehicle uses.
  void StopTurning() {}

 private:
  void HandleTouch(const Touch& touch);
  void Pitch(const Touch& touch, float frameTime);
  void Turn(float frameTime);
  void FollowSideways(float frameTime, float clock);
  // At a run start: a resume lets the obstacle that was hit pass, anything else forgets it.
  void ClearCrashObstacle();
  static void Show(const Ref<GameObject>& object, bool shown);

  // The obstacle of the last crash, until the next run start.
  FIELD(State, Ref<GameObject>, crashObstacle_);
  // That obstacle after a resume: it crashes no one until it is switched off.
  FIELD(State, Ref<GameObject>, ignoredObstacle_);

  // --- timed routines
  Routine CrashRoutine();
  Routine PrewarmCrashEffectRoutine();
};

}  // namespace engine
