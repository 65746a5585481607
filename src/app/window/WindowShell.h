#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/window/Png.h"
#include "platform/window/Viewport.h"
#include "platform/window/WindowEvent.h"

namespace engine {

class AudioOut;
class Camera;
class Window;
class World;
namespace gl {
class SceneRenderer;
class UiRenderer;
}  // namespace gl

struct WindowShellOptions {
  int width = 540;
  int height = 960;
  // 1/60 s a frame as fast as frames are drawn (screenshots, tests, benchmarks); otherwise
  // the measured frame time at the display's rate.
  bool fixedStep = false;
  bool vsync = true;
  bool sound = true;
  // Written after the last frame, when set.
  std::string screenshot;
  // Keeps a copy of every frame as drawn, for PixelAt and Capture (tests).
  bool keepFrames = false;
  // Waits for the drawing to be carried out before timing it (benchmarks).
  bool timeDrawing = false;
};

// What every window front end shares: the desktop window with its GL drawing and sound, the
// layout fitted into it, the frame clock, the screenshot and the kept frames. A frame is
// BeginFrame, the world's step (which draws through the render hook that Attach sets),
// EndStep, then Show.
class WindowShell {
 public:
  explicit WindowShell(const WindowShellOptions& options);
  ~WindowShell();
  WindowShell(const WindowShell&) = delete;
  WindowShell& operator=(const WindowShell&) = delete;

  // False, with the reason, when no window with GL 3.3 could be opened.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // The world draws into the window at each step: the scene through the camera `view` names
  // (none: the background of no camera), the canvases, then `overlay` on top.
  void Attach(World& world, std::function<const Camera*()> view,
              std::function<void(gl::UiRenderer&)> overlay = nullptr);
  void Detach(World& world);

  // The frame time to step by; the desktop's events in queue order appended to `events`,
  // the layout fitted to the window as it now is.
  float BeginFrame(World& world, std::vector<WindowEvent>& events);
  // After the world's step: the step timed, the sound brought in line.
  void EndStep(World& world);
  // The picture shown (written to the screenshot file first when `last`), then the rest of
  // the display's frame waited out.
  void Show(bool last);

  Window& window() { return *window_; }
  const Viewport& viewport() const { return viewport_; }
  AudioOut* audio() { return audio_.get(); }
  gl::SceneRenderer& sceneRenderer() { return *scene_; }
  gl::UiRenderer& uiRenderer() { return *ui_; }

  // A focus event as the world's application pause, told once per change; false for any
  // other event.
  bool PassFocus(World& world, const WindowEvent& event);

  // Queues a pointer or key event as the desktop would, at a point of the layout screen.
  void Send(WindowEvent::Type type, Vector2 layout = Vector2(0.0f, 0.0f));
  // The colour drawn at a layout point in the last frame, and where a world point showed.
  Color PixelAt(Vector2 layout) const;
  Vector2 LayoutPointOf(Vector3 world) const;
  // The frame as drawn (the kept copy after the frame has been shown).
  Pixels Capture() const;

  // Seconds of the last frame spent stepping and drawing.
  double stepSeconds() const { return stepSeconds_; }
  double drawSeconds() const { return drawSeconds_; }

 private:
  void Draw(World& world);

  WindowShellOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<gl::SceneRenderer> scene_;
  std::unique_ptr<gl::UiRenderer> ui_;
  std::unique_ptr<AudioOut> audio_;
  std::function<const Camera*()> view_;
  std::function<void(gl::UiRenderer&)> overlay_;
  Viewport viewport_;
  Pixels kept_;
  bool ok_ = false;
  std::string error_;
  double frameStart_ = 0.0;
  double lastFrameAt_ = 0.0;
  double stepSeconds_ = 0.0;
  double drawSeconds_ = 0.0;
  bool focusLost_ = false;
};

}  // namespace engine
