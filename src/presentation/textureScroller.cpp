#include "presentation/textureScroller.h"

#include <memory>
#include <vector>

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
  const Renderer* renderer = cachedRenderer.get();
  if (!renderer) return;
  // Read in place: a copy of the shared handle would count up and down every frame.
  const std::vector<std::shared_ptr<Material>>& materials = renderer->sharedMaterials;
  Material* material = materials.empty() ? nullptr : materials.front().get();
  if (!material) return;
  const float clock = world().time().time();
  material->mainTextureOffset = Vector2(scrollSpeedX * clock, scrollSpeedY * clock);
}

}  // namespace engine
