#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/WindowEvent.h"

namespace engine {

struct WindowOptions {
  std::string title = "Velloway";
  int width = 540;
  int height = 960;
  bool resizable = true;
  // Waits for the display at every swap; off, frames come as fast as they are drawn.
  bool vsync = true;
};

// A desktop window with an OpenGL 3.3 core context, made current on the calling thread.
// With no display to show on, SDL's offscreen driver draws into an invisible window, so the
// same code runs under tests and benchmarks.
class Window {
 public:
  // Null, with the reason in `error`, when no window or no GL 3.3 context can be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains the desktop's event queue in order into `events` (appended).
  void PollEvents(std::vector<WindowEvent>& events);
  // Puts an event at the back of the desktop's queue, as the desktop would.
  void PushEvent(const WindowEvent& event);

  // The drawable size in pixels.
  int width() const;
  int height() const;
  void Present();
  // Waits until every drawing command so far has been carried out (GL may run them later).
  void Finish();
  // The frame drawn so far, top row first, 4 bytes a pixel (RGBA).
  void ReadPixels(std::vector<unsigned char>& rgba) const;

  // SDL's video driver: "x11", "wayland", "offscreen"...
  std::string driver() const;
  // The display's refresh rate in frames per second; 60 when the display does not say.
  int refreshRate() const;
  // Whether a swap waits for the display.
  bool swapWaits() const { return swapWaits_; }
  std::string glRenderer() const;

  // A monotonic clock in seconds, and a sleep.
  static double Seconds();
  static void Sleep(double seconds);

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool swapWaits_ = false;
};

}  // namespace engine
