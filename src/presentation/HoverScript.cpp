/*
 * Start fixes the base position, and each physics step adds to that stored copy and writes it
 * back.
 */
#include "presentation/HoverScript.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/world/World.h"

namespace engine {

void HoverScript::Start() {
  cachedTransform = transform();
  hoverPosition = transform()->localPosition();
  // A draw of 0.25 gives a height of -10.
  if (randomHeight) height = world().random().value() * 40.0f - 20.0f;
  // The scene's own local height is dropped either way.
  hoverPosition.y = height;
}

void HoverScript::FixedUpdate() {
  if (!animate || !cachedTransform) return;
  const float realTime = world().time().realtimeSinceStartup();
  if (waveVertically) hoverPosition.y += std::sin(realTime * speed) * amplitude;
  // Half the vertical rate, so one sideways cycle spans two vertical ones.
  if (swaySideways) hoverPosition.x += std::sin(realTime * speed * 0.5f) * amplitude;
  cachedTransform->SetLocalPosition(hoverPosition);
}

}  // namespace engine
