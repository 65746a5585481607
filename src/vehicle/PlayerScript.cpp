/*
 * Pushes the body up while thrust is held and tilts its model. The physics step applies the force,
 * starts a wobble for a waiting request and eases the model toward its start rotation plus the
 * current offsets, which the routine sets and clears a second later.
 */
#include "vehicle/PlayerScript.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/world/World.h"

namespace engine {

void PlayerScript::Awake() {
  body = GetComponent<Rigidbody>();
  if (!body) Debug::LogWarning("PlayerScript: no Rigidbody on " + name() + "; the thrust pushes nothing");
  Transform* self = transform();
  if (self->childCount() > 0) {
    model = self->GetChild(0);
    modelStartRotation = model->localRotation();
  } else {
    Debug::LogWarning("PlayerScript: " + name() + " has no child model; nothing wobbles");
  }
}

void PlayerScript::FixedUpdate() {
  if (thrusting) {
    if (body) body->AddForce(Vector3(0.0f, thrustForce, 0.0f));
    // Set on the first thrust and not cleared here, so the easing goes on after the button is
    // released.
    gameStarted = true;
  }
  if (wobbleRequest) StartRoutine(WobbleRoutine(), "WobbleRoutine");
  if (!gameStarted || !model) return;

  const Vector3 e = modelStartRotation.eulerAngles();
  const Quaternion goal = Quaternion::Euler(e.x + 2.0f * wobblePitch, e.y, e.z + wobbleRoll);
  model->SetLocalRotation(Quaternion::Slerp(model->localRotation(), goal, 2.0f * world().time().fixedDeltaTime()));
}

Routine PlayerScript::WobbleRoutine() {
  Random& random = world().random();
  // Maps a draw from 0..1 to -1..1: 0.75 with a maximum of 2 gives 1 degree, which the physics
  // step doubles to 2.
  wobblePitch = (2.0f * random.value() - 1.0f) * maxWobblePitch;
  wobbleRoll = (2.0f * random.value() - 1.0f) * maxWobbleRoll;
  wobbleRequest = false;
  co_await WaitForSeconds(1.0f);
  // Also when a later press has drawn new offsets: that wobble ends here too.
  wobblePitch = 0.0f;
  wobbleRoll = 0.0f;
}

}  // namespace engine
