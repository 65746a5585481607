/*
 * Each frame recomputes the texture offset from the engine clock instead of adding a step, so
 * frame rate cannot make the scroll drift.
 */
#include "presentation/textureScroller.h"

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

void textureScroller::Awake() {
  cachedRenderer = GetComponent<Renderer>();
  if (!cachedRenderer || !cachedRenderer->sharedMaterial()) {
    Debug::LogWarning("textureScroller: no renderer with a material on " + name() + "; nothing scrolls");
  }
}

void textureScroller::Update() {
  if (!cachedRenderer) return;
  Material* material = cachedRenderer->sharedMaterial().get();
  if (!material) return;
  // At speed 0.5 and a clock of 4 the offset is 2.0.
  const float clock = world().time().time();
  material->mainTextureOffset = Vector2(scrollSpeedX * clock, scrollSpeedY * clock);
}

}  // namespace engine
