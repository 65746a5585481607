/*
 * Chooses an element's position from the screen's proportions each time it is enabled. Awake has
 * to record the starting position first, because enabling may overwrite it.
 */
#include "game/UiScaler.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/world/World.h"

namespace engine {

void UiScaler::Awake() {
  layoutTransform = transform();
  startPosition = layoutTransform->localPosition();
}

void UiScaler::OnEnable() { ApplyScreenOffset(); }

void UiScaler::ApplyScreenOffset() {
  const Screen& screen = world().screen();
  // Guards the whole-number division below against a zero divisor.
  if (screen.width() <= 0) {
    Debug::LogWarning("UiScaler: the screen has no width; " + name() + " stays where it is");
    return;
  }
  // Whole-number ratio: 2340 / 1080 is 2, 1920 / 1080 is 1.
  const int ratio = screen.height() / screen.width();
  // The offset replaces the position, x and z included, so enabling repeatedly does not add up.
  layoutTransform->SetLocalPosition(ratio < 2 ? startPosition : Vector3(0.0f, tallScreenOffsetY, 0.0f));
}

}  // namespace engine
