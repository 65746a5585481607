#include "app/window/WindowScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "app/ScenePlay.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/window/Png.h"
#include "platform/world/World.h"
#include "support/OffscreenDrivers.h"

namespace engine {
namespace {

using Type = WindowEvent::Type;

WindowSceneOptions Offscreen(bool autoplay, int maxFrames) {
  WindowSceneOptions options;
  options.autoplay = autoplay;
  options.maxFrames = maxFrames;
  options.shell.fixedStep = true;
  options.shell.sound = false;
  options.shell.keepFrames = true;
  return options;
}

// The share of the picture that is not the camera's background.
float DrawnShare(const Pixels& image, Color background) {
  auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  const int r = channel(background.r), g = channel(background.g), b = channel(background.b);
  std::size_t drawn = 0;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    if (std::abs(image.rgba[i] - r) > 3 || std::abs(image.rgba[i + 1] - g) > 3 || std::abs(image.rgba[i + 2] - b) > 3) {
      ++drawn;
    }
  }
  return image.rgba.empty() ? 0.0f : static_cast<float>(drawn) / static_cast<float>(image.rgba.size() / 4);
}

// The window with a hand of the test's: before each frame it may queue the desktop's events,
// and at the end it keeps the last picture and the background it was drawn on.
class Probe final : public SceneFrames {
 public:
  Probe(WindowScene& window, std::function<void(int frame)> beforeFrame = nullptr)
      : window_(window), beforeFrame_(std::move(beforeFrame)) {}
  void Begin(World& world) override { window_.Begin(world); }
  bool Frame(World& world) override {
    if (beforeFrame_) beforeFrame_(frame_);
    ++frame_;
    return window_.Frame(world);
  }
  void End(World& world) override {
    window_.End(world);
    image = window_.shell().Capture();
    for (const Camera* camera : world.FindObjectsOfType<Camera>()) {
      background = camera->backgroundColor;
      break;
    }
  }
  bool byHand() const override { return window_.byHand(); }

  Pixels image;
  Color background = Color::clear();

 private:
  WindowScene& window_;
  std::function<void(int)> beforeFrame_;
  int frame_ = 0;
};

// Seen through the scene's camera: its background shows somewhere, and shapes cover a good
// part of the rest.
void ExpectSceneAndBackground(const Probe& probe) {
  const float drawn = DrawnShare(probe.image, probe.background);
  EXPECT_GT(drawn, 0.05f) << "little but the background drawn";
  EXPECT_LT(drawn, 0.99f) << "the camera's background does not show";
}

TEST(WindowScenes, AMouseDragDrivesTheSceneAndEscapeOrClosingEndsIt) {
  UseOffscreenDrivers();
  // The scenes wait 30 frames to settle before they measure; the drag comes after.
  constexpr int kDragFrom = 35;
  struct Case {
    const char* rule;
    const char* scene;
    float dx;  // layout pixels a frame, for 10 frames
    const char* what;
    float moved;
  } const cases[] = {
      // 300 of the 1080 pixels across, where the full width is 15 units.
      {"a drag right moves the swipe goal right", "swipe", 30.0f, "goal x", 300.0f / 1080.0f * 15.0f},
      {"a drag left moves it left", "swipe", -30.0f, "goal x", -300.0f / 1080.0f * 15.0f},
      // -15 degrees per pixel-second: 300 pixels at 1/60 s a frame.
      {"a drag right turns the pivot", "rotate-around", 30.0f, "yaw", -75.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    LogCapture log;
    WindowScene window(Offscreen(false, 60));
    if (!window.ok()) GTEST_SKIP() << "No OpenGL 3.3 here: " << window.error();
    Vector2 finger(540.0f, 960.0f);
    Probe hand(window, [&](int frame) {
      if (frame == kDragFrom) window.shell().Send(Type::PointerDown, finger);
      if (frame > kDragFrom && frame <= kDragFrom + 10) {
        finger.x += c.dx;
        window.shell().Send(Type::PointerMove, finger);
      }
      if (frame == kDragFrom + 11) window.shell().Send(Type::PointerUp, finger);
    });
    ScenePlayReport report;
    ASSERT_TRUE(PlaySmallScene(c.scene, 7, report, &hand));
    EXPECT_EQ(report.input, "played by hand");
    EXPECT_EQ(report.frames, 60) << "the frame limit";
    const SceneMotion* motion = report.Find(c.what);
    ASSERT_NE(motion, nullptr);
    EXPECT_NEAR(motion->after - motion->before, c.moved, 0.05f);
  }

  struct Ending {
    const char* rule;
    Type event;
  } const endings[] = {{"Escape ends it", Type::Back}, {"closing the window ends it", Type::Quit}};
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.rule);
    LogCapture log;
    WindowScene window(Offscreen(false, 0));
    Probe hand(window, [&](int frame) {
      if (frame == 40) window.shell().Send(e.event);
    });
    ScenePlayReport report;
    ASSERT_TRUE(PlaySmallScene("rotate-around", 7, report, &hand));
    EXPECT_EQ(report.frames, 40);
    EXPECT_TRUE(window.closed());
  }
}

TEST(WindowScenes, EverySceneAndTheDemoPlayInTheWindowAsHeadlessAndShowMoreThanTheBackground) {
  UseOffscreenDrivers();
  for (const std::string& name : SmallSceneNames()) {
    SCOPED_TRACE(name);
    LogCapture log;
    ScenePlayReport headless;
    ASSERT_TRUE(PlaySmallScene(name, 7, headless));
    WindowScene window(Offscreen(true, 0));
    if (!window.ok()) GTEST_SKIP() << "No OpenGL 3.3 here: " << window.error();
    Probe probe(window);
    ScenePlayReport windowed;
    ASSERT_TRUE(PlaySmallScene(name, 7, windowed, &probe));
    // The scripted input at 1/60 s a frame moves the scene as it does headless.
    EXPECT_EQ(FormatSceneReport(windowed), FormatSceneReport(headless));
    EXPECT_EQ(window.frames(), headless.frames);
    EXPECT_TRUE(window.closed());
    ExpectSceneAndBackground(probe);
  }

  SCOPED_TRACE("demo");
  std::vector<std::string> report;
  WindowScene window(Offscreen(true, 90));
  ASSERT_TRUE(window.ok());
  Probe probe(window);
  {
    World world;
    demo::BuildDemoScene(world, report);
    probe.Begin(world);
    while (probe.Frame(world)) {
    }
    probe.End(world);
  }
  EXPECT_EQ(window.frames(), 90);
  ExpectSceneAndBackground(probe);
  EXPECT_FALSE(report.empty()) << "the demo's narrator spoke";
}

}  // namespace
}  // namespace engine
