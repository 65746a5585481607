/*
 * Update and FixedUpdate both lead to Copy, and useFixedStep decides which one gets through. Copy
 * writes the target's world pose to the body or the transform cached in Awake.
 */
#include "presentation/RotationCopier.h"

#include "platform/core/Log.h"

namespace engine {

void RotationCopier::Awake() {
  cachedTransform = transform();
  // The body is looked up just here, so switching useRigidbody on later still moves the transform.
  if (!useRigidbody) return;
  body = GetComponent<Rigidbody>();
  if (!body) Debug::LogWarning("RotationCopier: useRigidbody is on but " + name() + " has no Rigidbody; it moves its transform");
}

void RotationCopier::Update() {
  if (useFixedStep) return;
  Copy();
}

void RotationCopier::FixedUpdate() {
  if (!useFixedStep) return;
  Copy();
}

void RotationCopier::Copy() {
  const Transform* source = target.get();
  if (!source || !cachedTransform) return;
  if (useRigidbody && body) {
    if (copyRotation) body->MoveRotation(source->rotation());
    if (copyPosition) body->MovePosition(source->position());
    return;
  }
  if (copyRotation) cachedTransform->SetRotation(source->rotation());
  if (copyPosition) cachedTransform->SetPosition(source->position());
}

}  // namespace engine
