#include "vehicle/NewRotateAroundController.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/world/World.h"

namespace engine {

namespace {

// Degrees per pixel-second of a horizontal drag; negative: a drag to the right turns left.
constexpr float kTurnRate = -15.0f;

}  // namespace

void NewRotateAroundController::Awake() {
  if (!player) Debug::LogWarning("NewRotateAroundController: no player set on " + name() + "; it turns nothing");
}

void NewRotateAroundController::Update() {
  const Input& input = world().input();
  if (!player || input.touchCount() == 0) return;
  const Touch touch = input.GetTouch(0);
  const Vector3 at(touch.position.x, touch.position.y, 0.0f);
  switch (touch.phase) {
    case TouchPhase::Began:
    case TouchPhase::Ended:
      lastTouchPosition = at;
      break;
    case TouchPhase::Moved: {
      const float dt = world().time().deltaTime();
      Tilt(at.y, dt);
      Turn(at.x, dt);
      lastTouchPosition = at;
      break;
    }
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
      // The next move is measured from the last recorded position.
      break;
  }
}

void NewRotateAroundController::Tilt(float touchY, float dt) {
  if (touchY == lastTouchPosition.y) return;
  pitchDelta = touchY - lastTouchPosition.y;
  if (pitchDelta == 0.0f) return;
  if (!pitchOrbits) {
    player->Rotate(Vector3::right(), -(dt * pitchDelta * pitchSpeed), Space::Self);
    return;
  }
  // The window, on the angle as the engine reports it (0 to 360).
  const float p = player->eulerAngles().x - pitchDelta;
  if ((p > 90.0f && p < 360.0f) || (p > 0.0f && p < 2.0f)) return;
  player->RotateAround(Vector3::zero(), player->right(), -pitchDelta * dt * pitchSpeed);
}

void NewRotateAroundController::Turn(float touchX, float dt) {
  if (touchX == lastTouchPosition.x) return;
  lateralDelta = touchX - lastTouchPosition.x;
  if (lateralDelta == 0.0f || limitYaw) return;
  player->RotateAround(Vector3::zero(), Vector3::up(), lateralDelta * dt * kTurnRate);
}

}  // namespace engine
