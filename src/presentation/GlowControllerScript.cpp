#include "presentation/GlowControllerScript.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

void GlowControllerScript::Start() {
  cachedRenderer = GetComponent<Renderer>();
  const Material* material = SharedMaterial();
  if (!material) {
    Debug::LogWarning("GlowControllerScript: no renderer with a material on " + name() + "; nothing glows");
    return;
  }
  currentColor = material->color;
  if (fadeOnce) baseColor = material->color;
}

void GlowControllerScript::Update() {
  Material* material = SharedMaterial();
  if (!material) return;
  if (fadeOnce) {
    // Single precision: the fortieth step leaves the progress just below 1, so 41 frames write.
    if (fadeProgress < 1.0f) {
      currentColor = Color::Lerp(fadeFromColor, glowColor, fadeProgress);
      material->color = currentColor;
      fadeProgress += 0.025f;
    }
    return;
  }
  currentColor = Color::Lerp(baseColor, glowColor, Mathf::PingPong(world().time().time() * 0.5f, 1.0f));
  material->color = currentColor;
}

void GlowControllerScript::OnDisable() {
  if (!fadeOnce) return;
  // Disabled before its first frame it has taken no renderer, and no colour to put back.
  if (Material* material = SharedMaterial()) material->color = baseColor;
}

Material* GlowControllerScript::SharedMaterial() const {
  const Renderer* renderer = cachedRenderer.get();
  return renderer ? renderer->sharedMaterial().get() : nullptr;
}

}  // namespace engine
