/*
 * Checks the field of view a camera gets from the screen's proportions: taller screens get a wider
 * view, held between 55 and 72. The resolution has to be set before the script is added, because
 * the fit happens at that moment.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/world/World.h"
#include "presentation/CameraLevelScript.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(CameraLevelScript, FitsTheFieldOfViewToTheScreenOnceAtCreation) {
  const struct {
    const char* screen;
    int width, height;
    float fieldOfView;
  } cases[] = {
      {"1080 x 1920 portrait", 1080, 1920, 62.745f},
      {"1080 x 2340, clamped", 1080, 2340, 72.0f},
      {"768 x 1024, clamped", 768, 1024, 55.0f},
      {"landscape, clamped", 1920, 1080, 55.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    World world;
    world.screen().SetResolution(c.width, c.height, true);
    GameObject* object = world.CreateObject("Camera");
    Camera* camera = object->AddComponent<Camera>();
    object->AddComponent<CameraLevelScript>();
    EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-3f);
    // Swapping the sides would show a second fit: the landscape case becomes 1080 x 1920, which
    // would give 62.745 instead of 55.
    world.screen().SetResolution(c.height, c.width, true);
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 1e-3f) << "a later screen change is not followed";
  }
}

TEST(CameraLevelScript, AScreenOfNoWidthKeepsTheFieldOfView) {
  for (const int width : {0, -1080}) {
    // The third argument is the current view, returned as it is when the width is 0 or negative.
    EXPECT_FLOAT_EQ(CameraLevelScript::FittedFieldOfView(width, 1920, 47.0f), 47.0f) << width;
  }
}

}  // namespace
}  // namespace enginetest
