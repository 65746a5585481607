/*
 * Moves an obstacle in one of two ways: a continuous swing or spin advanced by Step, or a single
 * slide run by a routine. OnEnable starts the continuous kinds, while the slides wait for the
 * activator to enter the trigger. Update and FixedUpdate both lead to Step, and useFixedStep
 * decides which of them gets through, so a motion is never advanced by both. The activated flag is
 * shared by both ways and is cleared on disable together with the return to the starting pose.
 */
#include "hazards/NewDynamicObstacle.h"

#include <cmath>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

void NewDynamicObstacle::Awake() {
  cachedTransform = transform();
  body = GetComponent<Rigidbody>();
  if (!body && obstacleType != MotionType::Static && obstacleType != MotionType::PoppingUp) {
    Debug::LogWarning("NewDynamicObstacle: no Rigidbody on " + name() + "; it moves its transform instead");
  }
  startLocalPosition = transform()->localPosition();
  startLocalRotation = transform()->localRotation();
}

void NewDynamicObstacle::OnEnable() {
  switch (obstacleType) {
    case MotionType::ConstantRotation:
      activated = true;
      spinning = true;
      break;
    case MotionType::ConstantMovement:
      activated = true;
      oscillating = true;
      oscillationAxis = Vector3(distance, 0.0f, 0.0f);
      // World space, taken anew at each enable: the swing stays around this point until the next
      // one.
      oscillationCenter = transform()->position();
      break;
    default:
      break;
  }
}

void NewDynamicObstacle::Update() {
  if (useFixedStep) return;
  Step(false);
}

void NewDynamicObstacle::FixedUpdate() {
  if (!useFixedStep) return;
  Step(true);
}

void NewDynamicObstacle::Step(bool fixedStep) {
  // The sliding types leave here, as their motion belongs to SlideRoutine.
  if (!oscillating && !spinning) return;
  float clock = 0.0f;
  float step = 0.0f;
  if (fixedStep) {
    clock = world().time().fixedTime();
    step = world().time().fixedDeltaTime();
  } else if (const CasualGameManager* manager = CasualGameManager::Instance()) {
    clock = manager->gameTime;
    step = manager->clampedDeltaTime;
  } else {
    return;  // no game clock: stand still
  }
  // In the frame step the transform is set directly even when there is a body.
  const bool throughBody = fixedStep && body;
  Transform* self = transform();

  // With a distance of 4 and a frequency of 1, a clock of about 1.57 s puts the obstacle 4 units
  // along its own x axis from the centre, and about 3.14 s brings it back through the centre.
  if (oscillating) {
    // The phase follows the clock, not the time since enable, so obstacles move in phase.
    const Vector3 position =
        oscillationCenter + self->rotation() * (oscillationAxis * std::sin(clock * oscillationFrequency));
    if (throughBody) {
      body->MovePosition(position);
    } else {
      self->SetPosition(position);
    }
  }
  if (spinning) {
    const Quaternion current = body ? body->rotation() : self->rotation();
    // The yaw is read back from the current rotation each time, not kept in a field. At a
    // spinSpeed of 90 a step of 0.02 s adds 1.8 degrees.
    const float yaw = current.eulerAngles().y + spinSpeed * step;
    // A yaw that is not finite would be written into the rotation and read back at every later
    // step, so the spin ends before it is applied.
    if (!std::isfinite(yaw)) {
      Debug::LogWarning("NewDynamicObstacle: the spin of " + name() + " is not finite (spinSpeed " +
                        std::to_string(spinSpeed) + "); it stops");
      spinning = false;
      return;
    }
    // Pitch and roll are dropped: a tilted obstacle stands upright from its first spin step.
    const Quaternion rotation = Quaternion::Euler(0.0f, yaw, 0.0f);
    if (throughBody) {
      body->MoveRotation(rotation);
    } else {
      self->SetRotation(rotation);
    }
  }
}

void NewDynamicObstacle::OnDisable() {
  activated = false;
  transform()->SetLocalPosition(startLocalPosition);
  transform()->SetLocalRotation(startLocalRotation);
}

// The constant motions set activated on enable, so they are turned away here as well; a slide can
// start once between two disables.
void NewDynamicObstacle::OnTriggerEnter(Collider& other) {
  // The other object's tag plays no part.
  if (other.gameObject()->name() != "ObstacleActivator" || activated) return;
  activated = true;
  Vector3 direction;
  switch (obstacleType) {
    case MotionType::MovingLeft:
      direction = Vector3(-distance, 0.0f, 0.0f);
      break;
    case MotionType::MovingRight:
      direction = Vector3(distance, 0.0f, 0.0f);
      break;
    default:
      return;
  }
  StartRoutine(SlideRoutine(direction, duration), "SlideRoutine");
}

// Prefers the body even though the slide runs per frame, unlike Step, which uses it only in the
// physics step.
void NewDynamicObstacle::MoveTo(const Vector3& position) {
  if (body) {
    body->MovePosition(position);
  } else {
    transform()->SetPosition(position);
  }
}

Routine NewDynamicObstacle::SlideRoutine(Vector3 direction, float slideDuration) {
  // World positions, fixed at activation.
  const Vector3 start = transform()->position();
  // The rotation turns the obstacle's own x axis into world space: with a yaw of 180 degrees,
  // MovingRight by 4 slides towards world -x.
  const Vector3 target = start + transform()->rotation() * direction;
  float t = 0.0f;
  MoveTo(Vector3::Lerp(start, target, t));
  co_await NextFrame();
  while (true) {
    // Looked up every frame, because the manager may go away while the routine is waiting.
    const CasualGameManager* manager = CasualGameManager::Instance();
    if (!manager) {
      Debug::LogWarning("NewDynamicObstacle: no game manager; the slide of " + name() + " ends");
      co_return;
    }
    // A duration of zero or below would never end or divide by zero: the slide ends here.
    if (!(slideDuration > 0.0f)) co_return;
    t += manager->clampedDeltaTime / slideDuration;
    // "Not below 1", so a NaN step ends the slide too; no final move onto the target.
    if (!(t < 1.0f)) co_return;
    MoveTo(Vector3::Lerp(start, target, t));
    co_await NextFrame();
  }
}

}  // namespace engine
