#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

class Collider;

// A moving obstacle on a turning-road tile: slides sideways once when the object named
// "ObstacleActivator" enters it, or oscillates or spins while enabled. Steps by the
// manager's clamped frame step and game clock; with useFixedStep the oscillation and
// spin run in the physics step instead. Back at its starting pose whenever switched off.
class NewDynamicObstacle : public Behaviour {
  ENGINE_COMPONENT(NewDynamicObstacle, Behaviour)

 public:
  enum class MotionType : std::int32_t {
    Static = 0,
    MovingLeft = 1,   // slides distance along its own -x at activation
    MovingRight = 2,  // slides distance along its own +x at activation
    ConstantMovement = 3,
    ConstantRotation = 4,  // about the world vertical
    PoppingUp = 5,         // no motion
  };

  // --- set by the scene
  FIELD(Setting, bool, activated) = false;
  FIELD(Setting, bool, useFixedStep) = false;
  FIELD(Setting, MotionType, obstacleType) = MotionType::Static;
  // Seconds of clamped frame time.
  FIELD(Setting, float, duration) = 1.0f;
  // Slide length and oscillation amplitude.
  FIELD(Setting, float, distance) = 4.0f;
  // Degrees per second.
  FIELD(Setting, float, spinSpeed) = 0.0f;
  // Radians per second.
  FIELD(Setting, float, oscillationFrequency) = 1.0f;

  // --- state
  FIELD(State, bool, spinning) = false;
  FIELD(State, bool, oscillating) = false;
  FIELD(State, Vector3, oscillationCenter);
  FIELD(State, Vector3, oscillationAxis);
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, Vector3, startLocalPosition);
  FIELD(State, Quaternion, startLocalRotation);
  // Optional: without one the obstacle moves its transform.
  FIELD(State, Ref<Rigidbody>, body);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // --- operations

 private:
  // One motion step; fixedStep moves through the rigid body by the physics clock.
  void Step(bool fixedStep);
  void MoveTo(const Vector3& position);

  // --- timed routines
  // direction is in the obstacle's own axes.
  Routine SlideRoutine(Vector3 direction, float slideDuration);
};

}  // namespace engine
