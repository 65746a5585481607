/*
 * Releases a hanging block on the first frame it is both armed and in range by making its rigid
 * body non-kinematic, and undoes that when it is switched off. The range test is the one
 * DynamicObstacleScript uses, so both kinds of hazard wake at the same distance.
 */
#include "hazards/CeilingDropScript.h"

#include "game/CasualGameManager.h"
#include "hazards/DynamicObstacleScript.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {
// Degrees of the look-at camera's kick.
constexpr float kShakeAngle = 1.5f;
}  // namespace

void CeilingDropScript::Awake() {
  cachedTransform = gameObject();
  startLocalPosition = transform()->localPosition();
  startLocalRotation = transform()->localRotation();
  body = GetComponent<Rigidbody>();
  if (!body) Debug::LogWarning("CeilingDropScript: no Rigidbody on " + name() + "; it never falls");
}

void CeilingDropScript::Update() {
  if (!armed || !DynamicObstacleScript::BroughtInRange(*this, reportedNoRoad_)) return;
  if (body) body->SetIsKinematic(false);
  // Disarmed by the release itself, so the range test stops until something arms the block again.
  armed = false;
}

void CeilingDropScript::OnTriggerEnter(Collider& other) {
  // Falling or resting alike: every entry shakes.
  if (!other.CompareTag("Floor")) return;
  if (CasualGameManager* manager = CasualGameManager::Instance()) manager->ShakeGround(kShakeAngle);
}

void CeilingDropScript::OnDisable() {
  armed = false;
  // Held before the pose is restored, so that physics no longer drives the block away from its
  // start.
  if (body) body->SetIsKinematic(true);
  transform()->SetLocalPosition(startLocalPosition);
  transform()->SetLocalRotation(startLocalRotation);
}

}  // namespace engine
