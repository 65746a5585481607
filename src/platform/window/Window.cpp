/*
 * Runs an SDL window with an OpenGL 3.3 core context. Open goes through hints, subsystems,
 * attributes, window and context in the order SDL needs. PollEvents turns SDL's events into
 * WindowEvents in drawable pixels; PushEvent goes the other way through SDL's queue, so a pushed
 * event comes back from a later PollEvents under the same filters as a real one. ReadPixels reads
 * the back buffer, so it belongs after drawing and before Present.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // A pointer pressed inside the window, so a release outside still ends it.
  bool pointerHeld = false;
};

namespace {

// A variable set to nothing counts as unset.
bool Empty(const char* variable) {
  const char* value = std::getenv(variable);
  return !value || !*value;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // Without a display SDL would try drivers that print warnings before it settles on the
  // offscreen one; going there directly is quieter and the same.
  if (Empty("SDL_VIDEODRIVER") && Empty("DISPLAY") && Empty("WAYLAND_DISPLAY")) {
    // SDL reads this hint when the video subsystem starts, so it has to be set before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // The mouse is the finger; touch screens already send mouse events, and finger events
  // made from the mouse would count every press twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL 2 holds the screensaver off by default; this leaves it to the system.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // Attributes act on windows and contexts created afterwards, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<Window> w(new Window());
  // From here on an early return destroys w, and its destructor frees whatever has been created
  // and leaves the subsystems.
  w->impl_ = std::make_unique<Impl>();
  // With high DPI allowed, the drawable can have more pixels than the window has points, which is
  // why the event code scales positions.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
  if (!w->impl_->window) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent.
  // swapWaits_ is true only when vsync was asked for and accepted.
  w->swapWaits_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // The offscreen driver's swap never waits, whatever it answers.
  if (w->driver() == "offscreen") w->swapWaits_ = false;
  return w;
}

Window::~Window() {
  if (!impl_) return;
  // The context goes before its window, and both go before the video subsystem. Either can be null
  // after a failed Open.
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

// Empties SDL's queue and appends to events without clearing it, so the caller decides when old
// entries go. In the switch, continue drops an SDL event and break passes it on.
void Window::PollEvents(std::vector<WindowEvent>& events) {
  // Mouse positions come in window points; drawing is in drawable pixels.
  int pointsW = 1, pointsH = 1;
  SDL_GetWindowSize(impl_->window, &pointsW, &pointsH);
  // A window 400 points wide with 800 pixels gives 2, so a click at 100 is reported at 200. A size
  // of 0 is taken as 1 to avoid dividing by zero.
  const float sx = static_cast<float>(width()) / static_cast<float>(pointsW > 0 ? pointsW : 1);
  const float sy = static_cast<float>(height()) / static_cast<float>(pointsH > 0 ? pointsH : 1);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.type = WindowEvent::Type::Quit;
        break;
      case SDL_WINDOWEVENT:
        // Closing the last window can make SDL send SDL_QUIT as well, so one close may give two
        // Quit entries.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          out.type = WindowEvent::Type::Quit;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.type = WindowEvent::Type::FocusLost;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          out.type = WindowEvent::Type::FocusGained;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // SDL sends this for size changes made by the program as well as by the user.
          out.type = WindowEvent::Type::Resized;
        } else {
          continue;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) continue;
        out.type = WindowEvent::Type::PointerDown;
        out.x = static_cast<float>(e.button.x) * sx;
        out.y = static_cast<float>(e.button.y) * sy;
        impl_->pointerHeld = true;
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so a PointerUp without its PointerDown is
        // never reported.
        if (e.button.button != SDL_BUTTON_LEFT || !impl_->pointerHeld) continue;
        out.type = WindowEvent::Type::PointerUp;
        out.x = static_cast<float>(e.button.x) * sx;
        out.y = static_cast<float>(e.button.y) * sy;
        impl_->pointerHeld = false;
        break;
      case SDL_MOUSEMOTION:
        // Moves are reported whether or not the button is held.
        out.type = WindowEvent::Type::PointerMove;
        out.x = static_cast<float>(e.motion.x) * sx;
        out.y = static_cast<float>(e.motion.y) * sy;
        break;
      case SDL_KEYDOWN:
        // A key held down gives one event, not a stream of them.
        if (e.key.repeat) continue;
        out.type = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ? WindowEvent::Type::Back
                                                                                        : WindowEvent::Type::Key;
        break;
      default:
        continue;
    }
    events.push_back(out);
  }
}

void Window::PushEvent(const WindowEvent& event) {
  int pointsW = 1, pointsH = 1;
  SDL_GetWindowSize(impl_->window, &pointsW, &pointsH);
  const float sx = static_cast<float>(pointsW) / static_cast<float>(width() > 0 ? width() : 1);
  const float sy = static_cast<float>(pointsH) / static_cast<float>(height() > 0 ? height() : 1);
  // SDL's positions are whole points: at 2 pixels a point, 201 becomes 100.5, is cut to 100 and
  // comes back as 200.
  const int x = static_cast<int>(event.x * sx);
  const int y = static_cast<int>(event.y * sy);
  SDL_Event e;
  // Fields not set below have to be 0. A stray key.repeat, for one, would make PollEvents drop the
  // key.
  std::memset(&e, 0, sizeof e);
  const Uint32 id = SDL_GetWindowID(impl_->window);
  switch (event.type) {
    case WindowEvent::Type::Quit:
      e.type = SDL_QUIT;
      break;
    case WindowEvent::Type::FocusLost:
    case WindowEvent::Type::FocusGained:
    case WindowEvent::Type::Resized:
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = id;
      e.window.event = event.type == WindowEvent::Type::FocusLost     ? SDL_WINDOWEVENT_FOCUS_LOST
                       : event.type == WindowEvent::Type::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                      : SDL_WINDOWEVENT_SIZE_CHANGED;
      break;
    case WindowEvent::Type::PointerDown:
    case WindowEvent::Type::PointerUp:
      e.type = event.type == WindowEvent::Type::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = event.type == WindowEvent::Type::PointerDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      break;
    case WindowEvent::Type::PointerMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
      break;
    case WindowEvent::Type::Back:
    case WindowEvent::Type::Key:
      e.type = SDL_KEYDOWN;
      e.key.windowID = id;
      e.key.state = SDL_PRESSED;
      // PollEvents reports a key other than Escape or the back key as Key, so the space bar serves
      // here.
      e.key.keysym.sym = event.type == WindowEvent::Type::Back ? SDLK_ESCAPE : SDLK_SPACE;
      break;
  }
  if (SDL_PushEvent(&e) < 0) Debug::LogWarning(std::string("Window: an event was not queued: ") + SDL_GetError());
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

// Blocks until the commands issued so far are complete, where glFlush would only send them off.
void Window::Finish() { glFinish(); }

// Needs this window's context to be current. The pack alignment and read buffer set here stay set
// afterwards.
void Window::ReadPixels(std::vector<unsigned char>& rgba) const {
  const int w = width(), h = height();
  std::vector<unsigned char> upsideDown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL_BACK belongs to the default framebuffer, so that one has to be bound for reading.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
  // GL's rows run bottom to top.
  rgba.resize(upsideDown.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // With h = 3, rows 0, 1 and 2 are copied from rows 2, 1 and 0.
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &upsideDown[static_cast<std::size_t>(h - 1 - y) * row], row);
  }
}

std::string Window::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  // SDL returns null while no video driver is running, and a std::string must not be built from
  // null.
  return name ? name : "";
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  // SDL gives a rate of 0 when it is unknown; that or a failed query falls through to 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

std::string Window::glRenderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null on an error, which becomes an empty name.
  return name ? name : "";
}

// The counter starts at an arbitrary point, so only the difference between two calls has a
// meaning.
double Window::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Cuts to whole milliseconds: 0.0167 waits 16 ms, and less than 0.001 asks for 0. The system may
// wait longer than asked.
void Window::Sleep(double seconds) {
  if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine
