/*
 * Exercises UiScaler in a bare world, one object per case: the object is switched off while the
 * component is added, so screen and position are set before the enable that applies the rule. The
 * creation position must stay readable in startPosition even where the object has been moved.
 */
#include <gtest/gtest.h>

#include "game/UiScaler.h"
#include "platform/core/Screen.h"
#include "platform/world/World.h"

namespace enginetest {
namespace {

using engine::Vector3;

TEST(UiScaler, ScreensAtLeastTwiceAsTallAsWideTakeTheOffset) {
  struct Case {
    int width, height;
    Vector3 expected;
  } cases[] = {
      {1080, 2340, Vector3(0, -65, 0)},  // 2340 / 1080 is 2 in whole numbers
      {1080, 2160, Vector3(0, -65, 0)},
      {1080, 2159, Vector3(5, 7, 1)},
      {1080, 1920, Vector3(5, 7, 1)},
      {1920, 1080, Vector3(5, 7, 1)},
  };
  for (const Case& c : cases) {
    engine::World world;
    world.screen().SetResolution(c.width, c.height, true);
    engine::GameObject* object = world.CreateObject("Banner");
    object->SetActive(false);
    object->transform()->SetLocalPosition(Vector3(5, 7, 1));
    auto* scaler = object->AddComponent<engine::UiScaler>();
    object->SetActive(true);
    EXPECT_EQ(scaler->startPosition, Vector3(5, 7, 1));
    EXPECT_EQ(object->transform()->localPosition(), c.expected) << c.width << " x " << c.height;

    // Enabled again on another screen: measured anew, from the creation position.
    object->SetActive(false);
    // 1920 / 1080 is 1 in whole numbers, so cases that had moved to (0, -65, 0) must return to (5,
    // 7, 1).
    world.screen().SetResolution(1080, 1920, true);
    object->SetActive(true);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(5, 7, 1));
  }
}

}  // namespace
}  // namespace enginetest
