/*
 * Awake draws both start weights and directions from the world's random source; Update then moves
 * the weights on each frame, even with no mesh to write them to.
 */
#include "presentation/BlendShapesScript.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/world/World.h"

namespace engine {

void BlendShapesScript::Awake() {
  skinnedMesh = GetComponent<SkinnedMeshRenderer>();
  if (!skinnedMesh) Debug::LogWarning("BlendShapesScript: no SkinnedMeshRenderer on " + name());
  // The draws in this order, each in a statement of its own.
  Random& random = world().random();
  weight0 = random.value() * 100.0f;
  weight1 = random.value() * 100.0f;
  if (random.value() > 0.5f) step0 = -step0;
  if (random.value() > 0.5f) step1 = -step1;
}

void BlendShapesScript::Update() {
  if (!animate) return;
  // With a step of 2, a weight of 99.5 goes to 101.5; the next frame turns the step and returns it
  // to 99.5.
  if (weight0 > 100.0f || weight0 < 1.0f) step0 = -step0;
  if (weight1 < 1.0f || weight1 > 100.0f) step1 = -step1;
  weight0 += step0;
  weight1 += step1;
  if (!skinnedMesh) return;
  skinnedMesh->SetBlendShapeWeight(0, weight0);
  skinnedMesh->SetBlendShapeWeight(1, weight1);
}

}  // namespace engine
