/*
 * Start picks the pivot and the point to circle, then LateUpdate moves the pivot, first by touch
 * or automatic orbit, then by zoom. Tilt and Orbit measure the drag from lastTouchPosition, so
 * LateUpdate refreshes it after both have read it. The target's position is read once, in Start; a
 * target that moves later is not followed.
 */
#include "presentation/cameraRotatescript.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/World.h"

namespace engine {

namespace {

constexpr const char* kPhotoStudio = "PhotoStudio";

}  // namespace

void cameraRotatescript::Start() {
  if (target) {
    targetPosition = target->transform()->position();
  } else {
    Debug::LogWarning("cameraRotatescript: no target on " + name() + "; it turns round the world origin");
  }
  if (world().sceneName() != kPhotoStudio) {
    pivot = transform();
    // A fixed value: the pitchSpeed set in the scene counts just in the photo studio.
    pitchSpeed = 2.0f;
  } else if (Transform* parent = transform()->parent()) {
    pivot = parent;
  } else {
    Debug::LogWarning("cameraRotatescript: " + name() + " has no parent to move in the photo studio; it moves itself");
    pivot = transform();
  }
  if (!zoomEnabled) return;
  if (!zoomSlider) {
    // Zoom checks this flag, so the same warning is not logged again from LateUpdate.
    reportedNoSlider_ = true;
    Debug::LogWarning("cameraRotatescript: zoom is on but " + name() + " has no zoomSlider; the distance stays");
    return;
  }
  // The slider's value itself here, 7.5 minus it from the first frame on: the camera glides once.
  distance = zoomSlider->value();
  pivot->SetPosition(targetPosition + (pivot->position() - targetPosition).normalized() * distance);
}

void cameraRotatescript::LateUpdate() {
  Transform* moved = pivot.get();
  if (!moved) return;
  const float frameTime = world().time().deltaTime();
  if (touchEnabled) {
    const Input& input = world().input();
    // A touch over the interface takes the else branch, so automatic orbiting carries on beneath
    // it.
    if (input.touchCount() > 0 && !IsPointerOverUI()) {
      const Touch touch = input.GetTouch(0);
      switch (touch.phase) {
        case TouchPhase::Began:
        case TouchPhase::Ended:
          lastTouchPosition = touch.position;
          break;
        case TouchPhase::Moved:
          Tilt(touch, frameTime);
          Orbit(touch, frameTime);
          lastTouchPosition = touch.position;
          break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
          break;
      }
    } else if (autoRotate) {
      moved->RotateAround(targetPosition, Vector3::up(), frameTime * 4.0f * static_cast<float>(autoRotateDirection));
    }
  }
  if (zoomEnabled) Zoom(frameTime);
}

bool cameraRotatescript::IsPointerOverUI() const {
  World& w = world();
  return w.GetSystem<EventSystem>().IsPointerOverElement(w.input().mousePosition());
}

void cameraRotatescript::Tilt(const Touch& touch, float frameTime) {
  if (touch.position.y == lastTouchPosition.y) return;
  pitchDelta = touch.position.y - lastTouchPosition.y;
  if (pitchDelta > pitchDeltaMax) pitchDelta = pitchDeltaMax;
  // Still possible after the test above: a pitchDeltaMax of 0 caps an upward step to nothing.
  if (pitchDelta == 0.0f) return;
  Transform& moved = *pivot;
  if (!pitchOrbits) {
    moved.Rotate(Vector3::right(), -(frameTime * pitchDelta * pitchSpeed), Space::Self);
    return;
  }
  // The window is tested with the whole pixel step taken as degrees, although the turn itself is
  // scaled by frame time: at a pitch of 58 a step of -4 tests as 62 and the tilt is dropped.
  const float pitch = moved.eulerAngles().x - pitchDelta;
  float tilt = -pitchDelta;
  if (pitch > 60.0f && pitch < 360.0f) {
    tilt = 0.0f;
  } else if (pitch > 0.0f && pitch < 2.0f) {
    tilt = 0.0f;
  }
  // About the world origin, not the target: the studio's showcased object stands there.
  moved.RotateAround(Vector3::zero(), moved.right(), tilt * frameTime * pitchSpeed);
}

void cameraRotatescript::Orbit(const Touch& touch, float frameTime) {
  if (touch.position.x == lastTouchPosition.x) return;
  lateralDelta = touch.position.x - lastTouchPosition.x;
  if (lateralDelta == 0.0f) return;
  Transform& moved = *pivot;
  float angle = lateralDelta;
  if (limitYaw) {
    // The pixel step counts as degrees here too: with a blocked range of 90 to 180, a yaw of 85
    // and a step of 10 test as 95, so the pivot stays.
    const float yaw = lateralDelta + moved.eulerAngles().y;
    if (blockedYawMin1 < yaw && yaw < blockedYawMax1) {
      angle = 0.0f;
    } else if (blockedYawMin2 < yaw && yaw < blockedYawMax2) {
      angle = 0.0f;
    }
  }
  moved.RotateAround(targetPosition, Vector3::up(), angle * frameTime * 15.0f);
  // The drag's sign, also when the yaw was blocked.
  autoRotateDirection = lateralDelta > 0.0f ? 1 : -1;
}

void cameraRotatescript::Zoom(float frameTime) {
  if (!zoomSlider) {
    if (!reportedNoSlider_) {
      reportedNoSlider_ = true;
      Debug::LogWarning("cameraRotatescript: zoom is on but " + name() + " has no zoomSlider; the distance stays");
    }
    return;
  }
  Transform& moved = *pivot;
  // A higher slider value brings the camera nearer: 2.5 gives a distance of 5.
  distance = 7.5f - zoomSlider->value();
  desiredPosition = targetPosition + (moved.position() - targetPosition).normalized() * distance;
  // At most 4 units a second, or 0.08 in a 0.02 s frame, so a slider jump becomes a glide.
  moved.SetPosition(Vector3::MoveTowards(moved.position(), desiredPosition, frameTime * 4.0f));
}

}  // namespace engine
