/*
 * Covers the two sizes a Screen keeps, the native one and the current resolution, together with
 * the full-screen flag. Each is set through its own call, and a size that is not positive leaves
 * everything as it was.
 */
#include "platform/core/Screen.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

TEST(Screen, StartsAtTheVirtualNativeSize) {
  Screen screen;
  EXPECT_EQ(screen.nativeWidth(), 1080);
  EXPECT_EQ(screen.nativeHeight(), 1920);
  EXPECT_EQ(screen.width(), 1080);
  EXPECT_EQ(screen.height(), 1920);
}

TEST(Screen, NonPositiveSizesAreLoggedAndIgnored) {
  struct Case {
    const char* rule;
    int w, h;
  };
  const Case cases[] = {{"zero width", 0, 600}, {"zero height", 800, 0}, {"negative", -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    Screen screen;
    screen.SetNativeSize(720, 1280);
    screen.SetResolution(800, 600, false);
    // Capturing starts after the valid calls, so the two lines counted below belong to the two
    // refused ones.
    LogCapture log;
    screen.SetNativeSize(c.w, c.h);
    screen.SetResolution(c.w, c.h, true);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(screen.nativeWidth(), 720);
    EXPECT_EQ(screen.nativeHeight(), 1280);
    EXPECT_EQ(screen.currentResolution().width, 800);
    EXPECT_EQ(screen.currentResolution().height, 600);
    // The refused call asked for full screen, so the mode must be dropped along with the size.
    EXPECT_FALSE(screen.fullScreen());
  }
}

TEST(Screen, SetResolutionChangesSizeAndMode) {
  Screen screen;
  screen.SetResolution(1280, 720, false);
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_EQ(screen.height(), 720);
  EXPECT_FALSE(screen.fullScreen());
  screen.SetResolution(1920, 1080, true);
  EXPECT_EQ(screen.currentResolution().width, 1920);
  EXPECT_TRUE(screen.fullScreen());
  // Changing the resolution leaves the native size at its starting value.
  EXPECT_EQ(screen.nativeWidth(), 1080);
}

}  // namespace
}  // namespace engine
