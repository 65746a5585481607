#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/window/WindowShell.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/window/Png.h"
#include "platform/window/Viewport.h"
#include "platform/window/WindowEvent.h"
#include "platform/window/WindowInput.h"

namespace engine {

class Camera;
class SimulatedAdvertisingService;

struct WindowGameOptions {
  // The game job: seed, saved progress, level, frame limit.
  HeadlessGameOptions game;
  // The scripted player drives; otherwise the person at the mouse does.
  bool autoplay = false;
  // The window, its drawing and its frame clock.
  WindowShellOptions shell;
};

// The game in a desktop window: the same world, scene and job as headless, drawn with GL,
// heard through the sound card and played with the mouse as the finger. One frame takes the
// desktop's events in order, steps the world (which draws through its render hook), brings
// the sound in line and shows the picture. The simulated advertisement shows as an overlay
// with a countdown and its skip and close buttons. Only one may live at a time.
class WindowGame {
 public:
  explicit WindowGame(WindowGameOptions options);
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // False, with the reason, when no window with GL 3.3 could be opened.
  bool ok() const { return ok_; }
  const std::string& error() const { return ok_ ? error_ : shell_.error(); }

  // One frame. Does nothing once closed.
  void Frame();
  // Frames until the window closes, the game quits, the frame limit is reached or (the
  // scripted player driving) the job is done; then the screenshot and the quit path.
  void Run();
  // Closed by the desktop or the game's own quit; the quit path has run.
  bool closed() const { return closed_; }
  void Quit();

  HeadlessGame& game() { return *game_; }
  World& world() { return game_->world(); }
  Window& window() { return shell_.window(); }
  const Viewport& viewport() const { return shell_.viewport(); }
  AudioOut* audio() { return shell_.audio(); }
  gl::SceneRenderer& sceneRenderer() { return shell_.sceneRenderer(); }

  // Queues a pointer or key event as the desktop would, at a point of the layout screen.
  void Send(WindowEvent::Type type, Vector2 layout = Vector2(0.0f, 0.0f)) { shell_.Send(type, layout); }
  // The colour drawn at a layout point in the last frame, and where a world point showed.
  Color PixelAt(Vector2 layout) const { return shell_.PixelAt(layout); }
  Vector2 LayoutPointOf(Vector3 world) const { return shell_.LayoutPointOf(world); }
  // The frame as drawn (the kept copy after the frame has been shown).
  Pixels Capture() const { return shell_.Capture(); }

  // Seconds of the last frame spent stepping the game and drawing it.
  double stepSeconds() const { return shell_.stepSeconds(); }
  double drawSeconds() const { return shell_.drawSeconds(); }
  int frames() const { return frames_; }

 private:
  // The scripted player's job ends as headless, each run within its frame limit; a
  // screenshot is the N-th frame drawn, and a session by hand lasts N frames in all.
  bool LastFrame() const;
  void HandleEvent(const WindowEvent& event);
  const Camera* ViewCamera() const;
  SimulatedAdvertisingService* Advert();
  bool AdvertTakes(const WindowEvent& event);
  void DrawAdvert(gl::UiRenderer& ui);

  WindowGameOptions options_;
  // The shell outlives the game: the game's teardown may still play or stop sounds.
  WindowShell shell_;
  std::unique_ptr<HeadlessGame> game_;
  WindowInput input_;
  std::vector<WindowEvent> events_;
  bool ok_ = false;
  std::string error_;
  bool closed_ = false;
  bool advertPressed_ = false;
  int frames_ = 0;
};

// The captions of the game's buttons, toggles and sliders, which carry no text of their own.
std::string GameCaption(const GameObject& control);

}  // namespace engine
