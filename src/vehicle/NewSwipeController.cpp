/*
 * Turns a one-finger drag into a sideways goal and lets the player glide to it. The first hook
 * records the start pose, and enabling puts the player, goal and model back to it, so that
 * recording has to come first. Each frame a moved touch sets the steering input, which is clamped
 * into the goal when steering is on; each physics step then eases the player toward that goal and
 * turns the model if asked. The goal is the only link between the frame side and the physics side.
 */
#include "vehicle/NewSwipeController.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

namespace {

// The goal never leaves the road's width.
constexpr float kSlideLimit = 13.0f;
// The manager's own defaults, used when a scene has no manager.
constexpr float kDefaultSensitivity = 0.5f;
constexpr int kDefaultDirection = 1;

}  // namespace

void NewSwipeController::Awake() {
  if (!player) {
    Debug::LogWarning("NewSwipeController: no player set on " + name() + "; it moves nothing");
    return;
  }
  startPosition = player->position();
  body = player->GetComponent<Rigidbody>();
  if (!body) Debug::LogWarning("NewSwipeController: no Rigidbody on " + player->name() + "; it moves the transform");
  slideTarget = startPosition;
  if (faceMovement) {
    if (Transform* model = Model()) turnedModelStartRotation = model->rotation();
  }
}

void NewSwipeController::OnEnable() {
  if (!player) return;
  player->SetPosition(startPosition);
  slideTarget = startPosition;
  // Without this reset the next steered frame would rebuild the goal from the old drag, since the
  // goal is taken from this input even when no finger moves.
  steerInput = Vector2(startPosition.x, startPosition.y);
  if (faceMovement) {
    if (Transform* model = Model()) model->SetRotation(turnedModelStartRotation);
  }
}

void NewSwipeController::Start() {
  // Read once here, so switching an axis on or off later has no effect on the drag.
  horizontalFactor = horizontalEnabled ? 1 : 0;
  verticalFactor = verticalEnabled ? 1 : 0;
}

void NewSwipeController::Update() {
  if (!player) return;
  const Input& input = world().input();
  if (input.touchCount() > 0) {
    const Touch touch = input.GetTouch(0);
    if (touch.phase == TouchPhase::Moved) {
      float sensitivity = kDefaultSensitivity;
      int direction = kDefaultDirection;
      if (const CasualGameManager* manager = CasualGameManager::Instance()) {
        sensitivity = manager->turnSensitivity;
        direction = manager->direction;
      } else if (!reportedNoManager_) {
        reportedNoManager_ = true;
        Debug::LogWarning("NewSwipeController: no game manager; steering at sensitivity 0.5, direction 1");
      }
      const Screen& screen = world().screen();
      swipeDelta = Vector3(touch.deltaPosition.x / static_cast<float>(screen.width()),
                           touch.deltaPosition.y / static_cast<float>(screen.height()), 0.0f);
      // Adds to the clamped goal, not to the previous input, so a drag past the limit stores
      // nothing: from 13 a push to 14.5 is cut to 13, and the way back responds at once. A drag
      // over a tenth of the screen width, at gain 30, sensitivity 0.5 and direction 1, adds 0.1 *
      // 30 * 0.5 = 1.5 units.
      steerInput.x = slideTarget.x + swipeDelta.x * swipeGainX * static_cast<float>(horizontalFactor) *
                                         static_cast<float>(direction) * sensitivity;
      steerInput.y = slideTarget.y + swipeDelta.y * swipeGainY * static_cast<float>(verticalFactor) * sensitivity;
    }
  }
  // With steering off the goal stays where it was, and the physics step still glides to it.
  if (!steeringEnabled) return;
  // Only x steers: the goal keeps the body's own height and depth.
  const Vector3 at = player->position();
  slideTarget = Vector3(Mathf::Clamp(steerInput.x, -kSlideLimit, kSlideLimit), at.y, at.z);
}

void NewSwipeController::FixedUpdate() {
  if (!player) return;
  const float dt = world().time().fixedDeltaTime();
  const Vector3 at = player->position();
  // Covers a share of the remaining distance, so the glide slows as it nears the goal: rate 4 with
  // a step of 0.02 s covers 8 percent per step.
  const Vector3 next = Vector3::Lerp(at, slideTarget, moveLerpRate * dt);
  if (body) {
    body->MovePosition(next);
  } else {
    player->SetPosition(next);
  }

  if (!faceMovement && !flattenRotation) return;
  Transform* model = Model();
  if (!model) return;
  if (faceMovement) {
    // The sideways gap to the goal sets the yaw: 2.5 units aside with 25 ahead is about 6 degrees.
    // As the gap closes, the model straightens again.
    const Quaternion look = Quaternion::LookRotation(slideTarget + Vector3(0.0f, 0.0f, lookAhead) - at);
    model->SetRotation(Quaternion::Slerp(model->rotation(), look, dt * turnRate));
  }
  // Comes after the turn so that it also removes the pitch and roll the turn has just added.
  if (flattenRotation) model->SetRotation(Quaternion::Euler(0.0f, model->eulerAngles().y, 0.0f));
}

Transform* NewSwipeController::Model() {
  if (!turnedModel && !reportedNoModel_) {
    reportedNoModel_ = true;
    Debug::LogWarning("NewSwipeController: no turnedModel set on " + name() + "; no model turns");
  }
  return turnedModel.get();
}

}  // namespace engine
