#include "presentation/cameraPositionChange.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/world/World.h"

namespace engine {

void cameraPositionChange::Awake() { cachedTransform = transform(); }

void cameraPositionChange::Update() {
  if (positionIndex == currentPositionIndex) return;
  // A request for an anchor the rig does not have moves nothing, but counts as made.
  if (RequestedAnchor()) StartRoutine(MoveToPositionRoutine(), "MoveToPositionRoutine");
  currentPositionIndex = positionIndex;
}

Transform* cameraPositionChange::RequestedAnchor() {
  const bool inList = positionIndex >= 0 && positionIndex < static_cast<int>(cameraPositions.size());
  Transform* anchor = inList ? cameraPositions[static_cast<std::size_t>(positionIndex)].get() : nullptr;
  if (!anchor && std::find(reportedMissing_.begin(), reportedMissing_.end(), positionIndex) == reportedMissing_.end()) {
    reportedMissing_.push_back(positionIndex);
    Debug::LogWarning("cameraPositionChange: " + name() + " has no anchor " + std::to_string(positionIndex) +
                      "; the rig stays where it is");
  }
  return anchor;
}

Routine cameraPositionChange::MoveToPositionRoutine() {
  float progress = 0.0f;
  const float rate = 1.0f / (transitionTime * 4.0f);
  while (progress < 1.0f) {
    const float frameTime = world().time().deltaTime();
    progress += frameTime * rate;
    // No transition time and no time passing: no step could ever make progress.
    if (std::isnan(progress)) co_return;
    // Read anew each step: every running transition goes to the anchor requested now.
    if (const Transform* anchor = RequestedAnchor()) {
      Transform& self = *cachedTransform;
      self.SetRotation(
          Quaternion::Lerp(self.rotation(), anchor->rotation(), Mathf::SmoothStep(0.0f, 1.0f, frameTime * 4.0f)));
      const Vector3 from = self.position(), to = anchor->position();
      const float pull = transitionTime * frameTime * 3.0f;
      self.SetPosition(Vector3(Mathf::SmoothStep(from.x, to.x, pull), Mathf::SmoothStep(from.y, to.y, pull),
                               Mathf::SmoothStep(from.z, to.z, pull)));
    }
    co_await NextFrame();
  }
}

}  // namespace engine
