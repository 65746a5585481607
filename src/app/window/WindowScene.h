#pragma once

#include <vector>

#include "app/ScenePlay.h"
#include "app/window/WindowShell.h"
#include "platform/window/WindowInput.h"

namespace engine {

class Camera;

struct WindowSceneOptions {
  WindowShellOptions shell;
  // The scene's scripted input plays; otherwise the person at the mouse drives.
  bool autoplay = false;
  // The most frames drawn before the window closes (the screenshot is the last); 0: no limit.
  // With the scripted input the frames go on to the limit after the script has ended.
  int maxFrames = 0;
};

// A small scene, or the engine's demo, in a desktop window: each frame takes the desktop's
// events in order (the mouse as the finger, unless the scripted input drives), steps the
// world, which draws through the first enabled camera, and shows the picture. Closing the
// window or Escape ends the play.
class WindowScene final : public SceneFrames {
 public:
  explicit WindowScene(WindowSceneOptions options);
  ~WindowScene() override;
  WindowScene(const WindowScene&) = delete;
  WindowScene& operator=(const WindowScene&) = delete;

  // False, with the reason, when no window with GL 3.3 could be opened.
  bool ok() const { return shell_.ok(); }
  const std::string& error() const { return shell_.error(); }

  void Begin(World& world) override;
  bool Frame(World& world) override;
  void End(World& world) override;
  bool byHand() const override { return !options_.autoplay; }

  // By the desktop, Escape or the frame limit.
  bool closed() const { return closed_; }
  int frames() const { return frames_; }
  WindowShell& shell() { return shell_; }

 private:
  const Camera* ViewCamera() const;
  bool LastFrame() const { return options_.maxFrames > 0 && frames_ >= options_.maxFrames; }

  WindowSceneOptions options_;
  WindowShell shell_;
  World* world_ = nullptr;
  WindowInput input_;
  std::vector<WindowEvent> events_;
  bool closed_ = false;
  int frames_ = 0;
};

}  // namespace engine
