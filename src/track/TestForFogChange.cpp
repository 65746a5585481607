/*
 * Overrides the fog and background colours by writing them again each frame; the material and the
 * camera are independent, so either one may be missing while the other is still set.
 */
#include "track/TestForFogChange.h"

#include "platform/core/Log.h"

namespace engine {

void TestForFogChange::Awake() {
  if (!targetMaterial) Debug::LogWarning("TestForFogChange: no targetMaterial on " + name() + "; no fog is set");
  if (!backgroundCamera)
    Debug::LogWarning("TestForFogChange: no backgroundCamera on " + name() + "; no background is set");
}

void TestForFogChange::Update() {
  if (targetMaterial) {
    targetMaterial->color = materialColor;
    targetMaterial->SetColor("_FogColor", fogColor);
  }
  if (backgroundCamera) backgroundCamera->backgroundColor = fogColor;
}

}  // namespace engine
