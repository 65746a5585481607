/*
 * Steps two blend shape weights frame by frame and checks where each turns round near the ends of
 * its range.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/SkinnedMeshRenderer.h"
#include "presentation/BlendShapesScript.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(BlendShapesScript, TurnsRoundOnTheWeightBeforeTheStepSoItOvershootsByAStep) {
  PropStage stage(false);
  GameObject* blob = stage.Object("Blob");
  auto* skin = blob->AddComponent<SkinnedMeshRenderer>();
  skin->sharedMesh = std::make_shared<Mesh>();
  skin->sharedMesh->blendShapeCount = 2;
  auto* shapes = blob->AddComponent<BlendShapesScript>();
  stage.Wake();
  shapes->weight0 = 0.5f;
  shapes->step0 = -2.0f;
  shapes->weight1 = 99.5f;
  shapes->step1 = 2.0f;

  // Shape 0 at 0.5 is already low enough to turn, so -2 becomes +2 before it is added, giving 2.5.
  // Shape 1 at 99.5 is not yet high enough: it goes on to 101.5 and comes back to 99.5 a frame
  // later.
  const struct {
    float weight0;
    float weight1;
  } frames[] = {{2.5f, 101.5f}, {4.5f, 99.5f}, {6.5f, 97.5f}};
  for (const auto& f : frames) {
    stage.Step();
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), f.weight0);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), f.weight1);
  }
}

}  // namespace
}  // namespace enginetest
