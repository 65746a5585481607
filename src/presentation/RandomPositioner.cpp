#include "presentation/RandomPositioner.h"

#include <cstdint>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"

namespace engine {

bool RandomPositioner::RangeServes(int min, int max) { return static_cast<std::int64_t>(max) - min >= 2; }

void RandomPositioner::Awake() {
  cachedTransform = transform();
  startLocalPosition = transform()->localPosition();
}

void RandomPositioner::OnEnable() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    if (!reportedNoManager_) Debug::LogWarning("RandomPositioner: no game manager; " + name() + " stays in place");
    reportedNoManager_ = true;
    return;
  }
  // Three statements: the order of the draws is part of what fixes a level's road.
  const float x = startLocalPosition.x + Offset(*manager, minX, maxX);
  const float y = startLocalPosition.y + Offset(*manager, minY, maxY);
  const float z = startLocalPosition.z + Offset(*manager, minZ, maxZ);
  cachedTransform->SetLocalPosition(Vector3(x, y, z));
}

float RandomPositioner::Offset(CasualGameManager& manager, int min, int max) {
  if (RangeServes(min, max)) return static_cast<float>(manager.GetObstacle(min, max));
  // One value or none: the sequence could not give one that differs from its last, so the
  // range gives its minimum and draws nothing.
  if (!reportedNarrowRange_) {
    reportedNarrowRange_ = true;
    Debug::LogWarning("RandomPositioner: " + name() + " has a range [" + std::to_string(min) + ", " +
                      std::to_string(max) + ") of fewer than two values; it gives " + std::to_string(min));
  }
  return static_cast<float>(min);
}

}  // namespace engine
