/*
 * Opens the window with its renderers and sound, and carries a world's frames to the screen.
 * Attach plants the hook through which the world's step reaches Draw. BeginFrame takes the start
 * time that EndStep and Show measure from, so it has to run first. The viewport, refitted in
 * BeginFrame, is the shared mapping between layout and window for drawing, sent events and pixel
 * lookups. When opening fails, ok_ stays false and error_ says why.
 */
#include "app/window/WindowShell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/render/gl/GlUiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/AudioOut.h"
#include "platform/window/FontFile.h"
#include "platform/window/Window.h"
#include "platform/world/World.h"

namespace engine {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// The longest frame the world is handed: five physics steps, the most it takes in one
// frame, so a stall is dropped rather than caught up.
constexpr float kLongestFrame = 0.1f;

Viewport FitTo(const Window& window, World& world) {
  return Viewport::Fit(window.width(), window.height(), static_cast<float>(world.screen().nativeWidth()),
                       static_cast<float>(world.screen().nativeHeight()));
}

}  // namespace

WindowShell::WindowShell(const WindowShellOptions& options) : options_(options) {
  WindowOptions windowOptions;
  windowOptions.width = options_.width;
  windowOptions.height = options_.height;
  // A fixed step runs as fast as it can draw, so it must not wait for the display.
  windowOptions.vsync = options_.vsync && !options_.fixedStep;
  window_ = Window::Open(windowOptions, error_);
  if (!window_) return;
  scene_ = std::make_unique<gl::SceneRenderer>();
  ui_ = std::make_unique<gl::UiRenderer>(FindFontFile());
  if (!scene_->ok() || !ui_->ok()) {
    error_ = "the GL shaders do not build on " + window_->glRenderer();
    return;
  }
  if (options_.sound) {
    std::string why;
    audio_ = AudioOut::Open(why);
    if (!audio_) Debug::LogWarning("Window: playing without sound (" + why + ")");
  }
  // The frame clock starts here, so the first measured frame does not count from zero.
  lastFrameAt_ = Window::Seconds();
  ok_ = true;
}

WindowShell::~WindowShell() {
  // The GL objects before the context that holds them.
  audio_.reset();
  ui_.reset();
  scene_.reset();
  window_.reset();
}

void WindowShell::Attach(World& world, std::function<const Camera*()> view,
                         std::function<void(gl::UiRenderer&)> overlay) {
  view_ = std::move(view);
  overlay_ = std::move(overlay);
  // The hook captures this shell, so Detach has to clear it before the shell is destroyed.
  world.SetRenderHook([this](World& w) { Draw(w); });
  if (window_) viewport_ = FitTo(*window_, world);
}

void WindowShell::Detach(World& world) { world.SetRenderHook(nullptr); }

float WindowShell::BeginFrame(World& world, std::vector<WindowEvent>& events) {
  frameStart_ = Window::Seconds();
  float frameTime = kFixedFrame;
  if (!options_.fixedStep) {
    // A stall of 0.25 s is handed on as 0.1 s, and a clock that ran backwards gives 0.
    frameTime =
        static_cast<float>(std::clamp(frameStart_ - lastFrameAt_, 0.0, static_cast<double>(kLongestFrame)));
  }
  lastFrameAt_ = frameStart_;
  window_->PollEvents(events);
  viewport_ = FitTo(*window_, world);
  // Draw adds to this total, so it starts again from zero here.
  drawSeconds_ = 0.0;
  return frameTime;
}

void WindowShell::EndStep(World& world) {
  // Drawing happens inside the world's step and is taken out again: 10 ms since the frame began
  // with 4 ms of drawing leaves 6 ms. Event polling is included, as the start time is taken before
  // it.
  stepSeconds_ = Window::Seconds() - frameStart_ - drawSeconds_;
  if (audio_) audio_->Sync(world);
}

void WindowShell::Show(bool last) {
  if (last && !options_.screenshot.empty()) {
    if (WritePng(options_.screenshot, Capture())) std::printf("Screenshot written to %s\n", options_.screenshot.c_str());
  }
  // Copied before Present, because the back buffer's contents are not defined after a swap.
  if (options_.keepFrames) {
    kept_.width = window_->width();
    kept_.height = window_->height();
    window_->ReadPixels(kept_.rgba);
  }
  window_->Present();
  if (!options_.fixedStep) {
    // A swap that does not wait for the display (a virtual one, or vsync refused) would
    // spin: the rest of the frame is slept instead.
    const double frame = 1.0 / static_cast<double>(window_->refreshRate());
    // Sleeps 1 ms short of the frame's end: at 60 Hz with 5 ms used, about 10.7 ms remain to
    // sleep.
    Window::Sleep(frame - (Window::Seconds() - frameStart_) - 0.001);
  }
}

void WindowShell::Draw(World& world) {
  const double start = Window::Seconds();
  const int wh = viewport_.windowHeight;
  // The bars around the layout.
  scene_->Draw(world, nullptr, 0, 0, viewport_.windowWidth, wh);
  const int x = static_cast<int>(std::lround(viewport_.left));
  const int width = static_cast<int>(std::lround(viewport_.width()));
  const int height = static_cast<int>(std::lround(viewport_.height()));
  // Turns the distance from the window's top into one from its bottom: a window 960 high with top
  // 100 and height 700 gives y 160.
  const int y = wh - static_cast<int>(std::lround(viewport_.top)) - height;
  scene_->Draw(world, view_ ? view_() : nullptr, x, y, width, height);

  ui_->Begin(viewport_);
  const Button* pressed = world.GetSystem<EventSystem>().pressedButton();
  ui_->DrawCanvases(world, pressed ? pressed->gameObject() : nullptr);
  if (overlay_) overlay_(*ui_);
  ui_->End();
  // Waits for the GL work before the clock is read, so the time covers the drawing and not just
  // the issuing of commands.
  if (options_.timeDrawing) window_->Finish();
  drawSeconds_ += Window::Seconds() - start;
}

void WindowShell::Send(WindowEvent::Type type, Vector2 layout) {
  const Vector2 p = viewport_.ToWindow(layout);
  window_->PushEvent(WindowEvent{type, p.x, p.y});
}

Pixels WindowShell::Capture() const {
  if (options_.keepFrames && !kept_.rgba.empty()) return kept_;
  Pixels image;
  image.width = window_->width();
  image.height = window_->height();
  window_->ReadPixels(image.rgba);
  return image;
}

Color WindowShell::PixelAt(Vector2 layout) const {
  const Pixels fresh = options_.keepFrames ? Pixels() : Capture();
  const Pixels& image = options_.keepFrames ? kept_ : fresh;
  // Nothing has been kept yet, so there is no pixel to index.
  if (image.rgba.empty()) return Color::clear();
  const Vector2 p = viewport_.ToWindow(layout);
  // A point on the far edge still reads a real pixel: x 540 in a picture 540 wide becomes 539.
  const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
  const unsigned char* px = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)) * 4];
  return Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
}

Vector2 WindowShell::LayoutPointOf(Vector3 world) const {
  const Vector3 ndc = scene_->viewProjection().Project(world);
  // Maps -1..1 onto the layout: x 0.5 on a layout 1080 wide gives 0.75 * 1080 = 810.
  return Vector2((ndc.x * 0.5f + 0.5f) * viewport_.layoutWidth, (ndc.y * 0.5f + 0.5f) * viewport_.layoutHeight);
}

bool WindowShell::PassFocus(World& world, const WindowEvent& event) {
  if (event.type != WindowEvent::Type::FocusLost && event.type != WindowEvent::Type::FocusGained) return false;
  const bool lost = event.type == WindowEvent::Type::FocusLost;
  // focusLost_ starts false, so a first FocusGained sends nothing, and a repeated FocusLost pauses
  // only once.
  if (lost != focusLost_) world.SendApplicationPause(lost);
  focusLost_ = lost;
  return true;
}

}  // namespace engine
