/*
 * Lets other colours be written before each frame and checks that the step puts the configured fog
 * and scenery colours back on the material and the camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/world/World.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/road/RoadDressing.h"
#include "track/TestForFogChange.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(TestForFogChange, ItsColoursWinOverTheThemesEveryFrame) {
  World world;
  Camera* camera = MakeObject(world, "BackgroundCamera", nullptr)->AddComponent<Camera>();
  const auto scenery = std::make_shared<Material>("Scenery");
  WorldShaderOptions options;
  // One fog colour serves two places: the material's "_FogColor" and the camera's background.
  options.fog = Color(0.2f, 0.3f, 0.4f, 1.0f);
  options.scenery = Color(0.5f, 0.6f, 0.7f, 1.0f);
  BuildWorldShader(world, nullptr, camera, scenery, options);
  // The second pass shows that the colours are written again each frame and not just once at the
  // start.
  for (int frame = 0; frame < 2; ++frame) {
    // What the theme writes between two frames.
    scenery->color = Color::red();
    scenery->SetColor("_FogColor", Color::green());
    camera->backgroundColor = Color::blue();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(scenery->color, options.scenery);
    EXPECT_EQ(scenery->GetColor("_FogColor"), options.fog);
    EXPECT_EQ(camera->backgroundColor, options.fog);
  }
}

}  // namespace
}  // namespace enginetest
