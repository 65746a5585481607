/*
 * Wakes an obstacle once per enable and plays the single action its type selects. Update polls the
 * range test until it passes, then Act either starts a timed routine that turns or moves the
 * transform, or shows a child at once. Awake records the starting pose and looks up that child,
 * and OnDisable relies on both to rewind the obstacle for its next use. The range test is static
 * and keeps its report flag with the caller, so other hazards can share it.
 */
#include "hazards/DynamicObstacleScript.h"

#include <string>

#include "game/RunSpeedSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// Beyond the run speed, how far ahead of the vehicle the straight road's hazards wake.
constexpr float kWakeDistance = 75.0f;
}  // namespace

// The world z itself serves as the distance ahead; nothing is subtracted for the vehicle. At a run
// speed of 20 the limit is 95, so z = 94.9 is in range and z = 95 is not, while every negative z
// is.
bool DynamicObstacleScript::InRange(float worldZ, float runSpeed) { return worldZ < runSpeed + kWakeDistance; }

bool DynamicObstacleScript::BroughtInRange(const Behaviour& hazard, bool& reportedNoRoad) {
  const RunSpeedSource* road = RunSpeedSource::Instance();
  if (!road) {
    if (!reportedNoRoad)
      Debug::LogWarning(std::string(hazard.typeName()) + ": no straight road; " + hazard.name() + " stays as it is");
    reportedNoRoad = true;
    return false;
  }
  // Cleared while a road exists, so that losing it later is logged once more.
  reportedNoRoad = false;
  return InRange(hazard.transform()->position().z, road->runSpeed);
}

void DynamicObstacleScript::Awake() {
  cachedTransform = gameObject();
  startLocalPosition = transform()->localPosition();
  startLocalRotation = transform()->localRotation();
  if (childIndex == -1) {
    if (obstacleType == ActionType::EnableChild) {
      Debug::LogWarning("DynamicObstacleScript: " + name() + " shows a child but has no childIndex; it shows nothing");
    }
    return;
  }
  if (childIndex < 0 || childIndex >= transform()->childCount()) {
    Debug::LogWarning("DynamicObstacleScript: " + name() + " has no child " + std::to_string(childIndex) + " (" +
                      std::to_string(transform()->childCount()) + " children); it shows nothing");
    return;
  }
  childObject = transform()->GetChild(childIndex)->gameObject();
}

void DynamicObstacleScript::Update() {
  if (activated || !BroughtInRange(*this, reportedNoRoad_)) return;
  // Set before acting and whatever the type, so a type without an action also stops polling.
  activated = true;
  Act();
}

void DynamicObstacleScript::Act() {
  switch (obstacleType) {
    case ActionType::RotatingLeft:
      StartRoutine(RotateRoutine(Vector3(0.0f, -rotationAngle, 0.0f), duration), "RotateRoutine");
      break;
    case ActionType::RotatingRight:
      StartRoutine(RotateRoutine(Vector3(0.0f, rotationAngle, 0.0f), duration), "RotateRoutine");
      break;
    case ActionType::DropingLeft:
      StartRoutine(RotateRoutine(Vector3(0.0f, 0.0f, rotationAngle), duration), "RotateRoutine");
      break;
    case ActionType::DropingRight:
      StartRoutine(RotateRoutine(Vector3(0.0f, 0.0f, -rotationAngle), duration), "RotateRoutine");
      break;
    case ActionType::MovingLeft:
      StartRoutine(MoveRoutine(Vector3(-distance, 0.0f, 0.0f), duration), "MoveRoutine");
      break;
    case ActionType::MovingRight:
      StartRoutine(MoveRoutine(Vector3(distance, 0.0f, 0.0f), duration), "MoveRoutine");
      break;
    case ActionType::MovingUp: StartRoutine(MoveRoutine(Vector3(0.0f, distance, 0.0f), duration), "MoveRoutine"); break;
    case ActionType::MovingDown:
      StartRoutine(MoveRoutine(Vector3(0.0f, -distance, 0.0f), duration), "MoveRoutine");
      break;
    case ActionType::EnableChild:
      // Without a valid child only the activated flag is set.
      if (childObject) {
        childObject->SetActive(true);
        // Remembers that this script showed the child, so OnDisable leaves alone a child it never
        // switched on.
        childShown = true;
      }
      break;
    case ActionType::Static:
    case ActionType::OpeningLeft:
    case ActionType::OpeningRight:
    default: break;
  }
}

void DynamicObstacleScript::OnDisable() {
  activated = false;
  transform()->SetLocalPosition(startLocalPosition);
  transform()->SetLocalRotation(startLocalRotation);
  if (childShown) {
    if (childObject) childObject->SetActive(false);
    childShown = false;
  }
}

Routine DynamicObstacleScript::RotateRoutine(Vector3 eulerOffset, float turnDuration) {
  Transform* self = transform();
  const Quaternion start = self->rotation();
  // The offset is added angle by angle instead of being composed as a rotation: a yaw of 30 with
  // an offset of -90 aims at -60, with pitch and roll as they were.
  const Quaternion target = Quaternion::Euler(self->eulerAngles() + eulerOffset);
  float t = 0.0f;
  self->SetRotation(Quaternion::Lerp(start, target, t));
  // The first frame shows the starting pose; time is counted from the next frame on.
  co_await NextFrame();
  while (true) {
    // With a duration of 1 and frames of 0.25 s, t runs 0.25, 0.5, 0.75 and then reaches 1, which
    // ends the routine before a pose is set. The last pose is three quarters of the way, and
    // shorter frames bring it closer to the target.
    t += world().time().deltaTime() / turnDuration;
    // "Not below 1" also ends a step of 0 / 0 (a zero duration while an advert holds the clock).
    if (!(t < 1.0f)) co_return;
    self->SetRotation(Quaternion::Lerp(start, target, t));
    co_await NextFrame();
  }
}

Routine DynamicObstacleScript::MoveRoutine(Vector3 direction, float moveDuration) {
  Transform* self = transform();
  // Local positions let the obstacle travel with its parent while it slides.
  const Vector3 start = self->localPosition();
  const Vector3 target = start + direction;
  float t = 0.0f;
  self->SetLocalPosition(Vector3::Lerp(start, target, t));
  co_await NextFrame();
  while (true) {
    t += world().time().deltaTime() / moveDuration;
    if (!(t < 1.0f)) co_return;
    self->SetLocalPosition(Vector3::Lerp(start, target, t));
    co_await NextFrame();
  }
}

}  // namespace engine
