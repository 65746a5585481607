/*
 * Awake fetches the material to write to, and each OnEnable copies red, green and blue into it.
 */
#include "presentation/ColorCopier.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine {

void ColorCopier::Awake() {
  if (Renderer* renderer = GetComponent<Renderer>()) ownMaterial = renderer->material();
  if (!ownMaterial) Debug::LogWarning("ColorCopier: no renderer with a material on " + name() + "; nothing is copied");
}

void ColorCopier::OnEnable() {
  if (!ownMaterial || !sourceMaterial) return;
  const Color source = sourceMaterial->color;
  // The source's own alpha is dropped in favour of the set one.
  ownMaterial->color = Color(source.r, source.g, source.b, alpha);
}

}  // namespace engine
