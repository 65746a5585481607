/*
 * Moves its object straight on or swings it round a post, one of the two per frame. Trigger events
 * set the zone flag and the post together, and the frame update picks the motion from them and
 * from the touch count. The skid effect follows the same choice.
 */
#include "vehicle/SkidController.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/world/World.h"

namespace engine {

namespace {

constexpr const char* kTurnZoneTag = "ObstaclePassPoint";
// Per frame, not scaled by the frame time.
constexpr float kSwingDegrees = 4.0f;

}  // namespace

void SkidController::Awake() {
  if (!skidEffect) Debug::LogWarning("SkidController: no skidEffect set on " + name() + "; no skid shows");
  ShowSkid(false);
}

void SkidController::Update() {
  // Checked before the swing reads the post's position, so a post that vanished without an exit
  // event cannot be used.
  if (inTurnZone && !PostStands()) {
    inTurnZone = false;
    turnPost = nullptr;
  }
  Transform& self = *transform();
  if (inTurnZone && world().input().touchCount() > 0) {
    // At 4 degrees a frame, a quarter turn takes about 23 frames.
    self.RotateAround(turnPost->position(), Vector3::up(), kSwingDegrees);
    ShowSkid(true);
  } else {
    self.Translate(Vector3::forward() * speed, Space::Self);
    ShowSkid(false);
  }
}

void SkidController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kTurnZoneTag)) return;
  inTurnZone = true;
  turnPost = other.transform();
}

void SkidController::OnTriggerExit(Collider& other) {
  // Leaving any zone ends the swing, also while still inside an overlapping one.
  if (!other.CompareTag(kTurnZoneTag)) return;
  inTurnZone = false;
  turnPost = nullptr;
}

bool SkidController::PostStands() const {
  const Transform* post = turnPost.get();
  return post && !post->gameObject()->beingDestroyed() && post->gameObject()->activeInHierarchy();
}

void SkidController::ShowSkid(bool shown) {
  if (skidEffect) skidEffect->SetActive(shown);
}

}  // namespace engine
