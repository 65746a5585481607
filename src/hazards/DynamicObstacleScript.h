#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

// An obstacle on a straight-road tile: once the road has brought it within the run speed
// plus 75 of the vehicle it acts once: turns about the vertical, tips to a side, slides,
// rises, sinks or shows a hidden child. Back at its starting pose, child hidden, and armed
// again whenever switched off. Moves by the engine's own frame time.
class DynamicObstacleScript : public Behaviour {
  ENGINE_COMPONENT(DynamicObstacleScript, Behaviour)

 public:
  enum class ActionType : std::int32_t {
    Static = 0,
    RotatingLeft = 1,   // -rotationAngle about the world vertical
    RotatingRight = 2,  // +rotationAngle about the world vertical
    DropingLeft = 3,    // tips by +rotationAngle about its own forward axis
    DropingRight = 4,   // tips by -rotationAngle about its own forward axis
    MovingLeft = 5,     // -distance along the parent's x axis
    MovingRight = 6,    // +distance along the parent's x axis
    MovingUp = 7,       // +distance along the parent's y axis
    MovingDown = 8,     // -distance along the parent's y axis
    OpeningLeft = 9,    // no action
    OpeningRight = 10,  // no action
    EnableChild = 11,   // shows child childIndex
  };

  // --- set by the scene
  // The action has been taken since the last enable.
  FIELD(Setting, bool, activated) = false;
  FIELD(Setting, ActionType, obstacleType) = ActionType::Static;
  // Seconds of engine frame time of a turn or move.
  FIELD(Setting, float, duration) = 1.0f;
  // Degrees.
  FIELD(Setting, float, rotationAngle) = 90.0f;
  // In the parent's units.
  FIELD(Setting, float, distance) = 4.0f;
  // The child to show, among its own children; -1 for none.
  FIELD(Setting, int, childIndex) = -1;

  // --- state
  FIELD(State, Ref<GameObject>, cachedTransform);
  FIELD(State, Vector3, startLocalPosition);
  FIELD(State, Quaternion, startLocalRotation);
  FIELD(State, bool, childShown) = false;
  // The child at childIndex, taken at creation.
  FIELD(State, Ref<GameObject>, childObject);

  // --- engine hooks
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // --- operations
  // Whether it acts at this world z with this run speed: strictly below the speed plus 75.
  static bool InRange(float worldZ, float runSpeed);
  // Whether the road has brought a hazard of the straight road in range this frame; without
  // a road, never, with one log line until a road is there.
  static bool BroughtInRange(const Behaviour& hazard, bool& reportedNoRoad);

 private:
  void Act();

  FIELD(State, bool, reportedNoRoad_) = false;

  // --- timed routines
  // eulerOffset in degrees, added to the world Euler angles; no final turn onto the target.
  Routine RotateRoutine(Vector3 eulerOffset, float turnDuration);
  // direction in the parent's axes; no final move onto the target.
  Routine MoveRoutine(Vector3 direction, float moveDuration);
};

}  // namespace engine
