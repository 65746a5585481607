/*
 * Turns touch drags into a sideways glide with a model tilt, and trigger entries into a crash or
 * the end of the level. Update first settles a pending crash, then reads the first touch into
 * lateralDelta, which FollowSideways smooths, applies and clears within the same frame. For an
 * obstacle, OnTriggerEnter raises crashPending and records what was hit; Update answers with
 * CrashRoutine, which sets crashed and tells the manager after a wait. OnEnable undoes the crash
 * through PlayerReset and then picks the obstacle that a resumed run ignores.
 */
#include "vehicle/SwipeController.h"

#include <string>

#include "game/CasualGameManager.h"
#include "game/RunSpeedSource.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/world/World.h"

namespace engine {

namespace {
constexpr float kCrashSeconds = 3.0f;
constexpr float kFinishStopSeconds = 0.5f;
// Degrees per second per unit of drag, of the roll and the orbits.
constexpr float kTurnRate = 15.0f;
// Where the crash effect is shown once, out of sight, before the first crash.
constexpr Vector3 kPrewarmPlace{1000.0f, 1000.0f, -1000.0f};
}  // namespace

void SwipeController::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SwipeController::Awake() {
  cachedTransform = transform();
  body = GetComponent<Rigidbody>();
  if (!body) Debug::LogWarning("SwipeController: no Rigidbody on " + name() + "; a crash leaves no body to hold");
  startPosition = transform()->position();
}

void SwipeController::OnEnable() {
  Show(vehicleVisual, true);
  transform()->SetPosition(startPosition);
  PlayerReset();
  ClearCrashObstacle();
}

void SwipeController::ClearCrashObstacle() {
  const CasualGameManager* manager = CasualGameManager::Instance();
  // Taken before the field is cleared, because the test below still needs the object. An obstacle
  // already switched off is not carried over.
  GameObject* obstacle = crashObstacle_.get();
  crashObstacle_ = nullptr;
  // A resume starts where the crash was, on that obstacle: it crashes no one until its tile
  // leaves the road. Any other run start forgives nothing.
  ignoredObstacle_ = manager && manager->resumedRun && obstacle && obstacle->activeInHierarchy() ? obstacle : nullptr;
}

void SwipeController::OnDisable() { transform()->SetPosition(startPosition); }

void SwipeController::PlayerReset() {
  crashed = false;
  Show(crashEffect, false);
  if (body) body->SetIsKinematic(false);
  Show(player, true);
  Show(vehicleVisual, true);
}

void SwipeController::Start() {
  const Screen& screen = world().screen();
  screenMin = static_cast<float>(Mathf::Min(screen.width(), screen.height()));
  if (target) {
    targetPosition = target->transform()->position();
  } else {
    Debug::LogWarning("SwipeController: no target on " + name() + "; the orbits turn about the origin");
  }
  model = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  if (model) {
    modelHomeRotation = model->localRotation();
  } else {
    Debug::LogWarning("SwipeController: " + name() + " has no model at child 0; nothing tilts");
  }
  lateralDelta = transform()->position().x;
  smoothedLateral = lateralDelta;
  pitchSpeed = 2.0f;
  StartRoutine(PrewarmCrashEffectRoutine(), "PrewarmCrashEffectRoutine");
}

void SwipeController::OnTriggerEnter(Collider& other) {
  GameObject* otherObject = other.gameObject();
  if (other.CompareTag("Obstacle")) {
    if (crashed || otherObject == ignoredObstacle_.get()) return;
    crashPending = true;
    // The first obstacle entered is kept. If a second is entered before the next frame, a resume
    // ignores the first and can still crash on the second.
    if (!crashObstacle_) crashObstacle_ = otherObject;
    Debug::Log("Just crashed with " + otherObject->name());
  } else if (other.CompareTag("Finish Line")) {
    Debug::Log("Level Finished!");
    Show(vehicleVisual, false);
    if (RunSpeedSource* road = RunSpeedSource::Instance())
      road->CallSpeedChange(road->runSpeed, 0.0f, kFinishStopSeconds);
    if (CasualGameManager* manager = CasualGameManager::Instance()) manager->LevelCompleted();
  }
}

void SwipeController::Update() {
  // Ends the pass once the obstacle is switched off, so the same object can crash the vehicle
  // again if it is switched back on later.
  if (ignoredObstacle_ && !ignoredObstacle_->activeInHierarchy()) ignoredObstacle_ = nullptr;
  if (crashed) return;
  // Its first step runs here, so crashed is set from now on; the rest of the frame still runs.
  if (crashPending) StartRoutine(CrashRoutine(), "CrashRoutine");
  // With control off the glide and the tilt stop too, not just the touches. Crashes still start,
  // since they are handled above.
  if (!controlEnabled) return;

  const float frameTime = world().time().deltaTime();
  const Input& input = world().input();
  if (touchEnabled && input.touchCount() > 0) {
    const Touch touch = input.GetTouch(0);
    switch (touch.phase) {
      // Storing the touch-down point makes the first move measure from there, not from where the
      // previous finger left the screen.
      case TouchPhase::Began:
      case TouchPhase::Ended: lastTouchPosition = touch.position; break;
      case TouchPhase::Moved:
        // Must come before lastTouchPosition is updated below, since Pitch measures its vertical
        // step from the same stored point.
        Pitch(touch, frameTime);
        if (touch.position.x != lastTouchPosition.x) {
          // With a short side of 1080 pixels and a scale of 200, a 54 pixel move gives 54 * 200 /
          // 1080 = 10 units.
          lateralDelta = (touch.position.x - lastTouchPosition.x) * lateralPixelsScale / screenMin;
          // The sideways step below takes the drag whatever the switches say.
          if (!lateralTurnLocked && lateralDelta != 0.0f) Turn(frameTime);
        }
        lastTouchPosition = touch.position;
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled: break;
    }
  }
  FollowSideways(frameTime, world().time().time());
}

void SwipeController::Pitch(const Touch& touch, float frameTime) {
  if (touch.position.y == lastTouchPosition.y || !pitchEnabled) return;
  pitchDelta = touch.position.y - lastTouchPosition.y;
  if (pitchDelta > pitchDeltaMax) pitchDelta = pitchDeltaMax;
  if (pitchDelta == 0.0f) return;
  Transform* self = transform();
  if (pitchOrbits) {
    const float p = self->eulerAngles().x - pitchDelta;
    float angle = -pitchDelta;
    // Tests the pitch as it would be after the raw step. A p from 2 to 90 lets the orbit turn:
    // pitch 10 with a step of 4 gives 6 and turns, while pitch 5 gives 1 and holds.
    if ((90.0f < p && p < 360.0f) || (0.0f < p && p < 2.0f)) angle = 0.0f;
    self->RotateAround(Vector3::zero(), self->right(), angle * frameTime * pitchSpeed);
  } else {
    self->Rotate(Vector3::right(), -(frameTime * pitchDelta * pitchSpeed), Space::Self);
  }
}

void SwipeController::Turn(float frameTime) {
  Transform* self = transform();
  if (!lateralOrbits) {
    // Nothing turns it back.
    self->Rotate(Vector3::forward(), frameTime * kTurnRate * lateralDelta * lateralSensitivity, Space::Self);
    return;
  }
  if (!limitYaw) {
    self->RotateAround(targetPosition, Vector3::up(), frameTime * kTurnRate * lateralDelta * lateralSensitivity);
    return;
  }
  // The test adds the unscaled drag, while the turn made is smaller. At yaw 30 a drag of 10 tests
  // 40, yet a 0.02 s frame turns 10 * 0.02 * 15 = 3 degrees.
  const float yaw = lateralDelta + self->eulerAngles().y;
  float angle = lateralDelta;
  if ((blockedYawMin1 < yaw && yaw < blockedYawMax1) || (blockedYawMin2 < yaw && yaw < blockedYawMax2)) angle = 0.0f;
  self->RotateAround(targetPosition, Vector3::up(), angle * frameTime * kTurnRate);
}

void SwipeController::FollowSideways(float frameTime, float clock) {
  // The factor grows with the clock: at 0.002 per second it is 0.2 after 100 s. A drag of 10 from
  // rest then gives a step of 2, and the next frame without a drag still gives 1.6, so a push
  // fades out instead of stopping.
  const float step = Mathf::Lerp(smoothedLateral, lateralDelta, smoothingPerSecond * clock);
  lateralDelta = step;
  smoothedLateral = step;
  Transform* self = transform();
  Vector3 position = self->position();
  if (step != 0.0f) {
    // Set from the current x rather than added to the old target, so leftover distance from
    // earlier steps does not pile up.
    targetX = position.x + step;
    tiltRate = 1.0f;
  } else {
    tiltRate = 2.0f;
  }
  const float x0 = position.x;
  // Covers a share of the remaining gap. From x 0 toward 2, with a 0.02 s frame and a rate of 2,
  // the share is 0.04 and x becomes 0.08.
  position.x = Mathf::Lerp(x0, targetX, frameTime * followRate);
  self->SetPosition(position);
  // Moving toward +x tilts the model the negative way.
  tilt = (x0 - self->position().x) * lateralSensitivity;
  if (model) {
    const Vector3 home = modelHomeRotation.eulerAngles();
    // The angle is wrapped by one turn into 0 to 360: a home of 0 with a tilt of -0.08 becomes
    // 359.92. With no motion the tilt is 0, so the Slerp below eases the model back to its home
    // rotation.
    float a = home.x + tilt;
    if (a > 360.0f) {
      a -= 360.0f;
    } else if (a < 0.0f) {
      a += 360.0f;
    }
    model->SetLocalRotation(
        Quaternion::Slerp(model->localRotation(), Quaternion::Euler(a, home.y, home.z), 2.0f * frameTime * tiltRate));
  }
  // Update writes this field only when a finger moves sideways. Left as it is, the last step would
  // count as a new drag in the next frame.
  lateralDelta = 0.0f;
}

Routine SwipeController::CrashRoutine() {
  // Both flags change before the first wait, so the next Update returns early and this entry
  // cannot start a second crash.
  crashed = true;
  crashPending = false;
  if (RunSpeedSource* road = RunSpeedSource::Instance()) road->CallSpeedChange(road->runSpeed, 0.0f, 0.0f);
  Show(player, false);
  Show(crashEffect, true);
  if (body) body->SetIsKinematic(true);
  Show(vehicleVisual, false);
  co_await WaitForSeconds(kCrashSeconds);
  // The manager is looked up after the wait, not held across it.
  if (CasualGameManager* manager = CasualGameManager::Instance()) {
    manager->Crashed();
  } else {
    Debug::LogWarning("SwipeController: no game manager; the crash of " + name() + " is not told");
  }
}

Routine SwipeController::PrewarmCrashEffectRoutine() {
  if (!crashEffect) {
    Debug::LogWarning("SwipeController: no crashEffect on " + name());
    co_return;
  }
  crashEffectTransform = crashEffect->transform();
  // The home position is saved and the effect moved away before it is switched on, so it does not
  // show at the vehicle.
  const Vector3 home = crashEffectTransform->localPosition();
  crashEffectTransform->SetLocalPosition(kPrewarmPlace);
  crashEffect->SetActive(true);
  co_await WaitForSeconds(0.2f);
  // Both references are tested again because the objects may have been destroyed during the wait.
  if (crashEffect) crashEffect->SetActive(false);
  if (crashEffectTransform) crashEffectTransform->SetLocalPosition(home);
}

}  // namespace engine
