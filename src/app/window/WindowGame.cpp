#include "app/window/WindowGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/CasualGameManager.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/SimulatedAdvertisingService.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/render/gl/GlUiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/AudioOut.h"
#include "platform/window/FontFile.h"
#include "platform/window/Window.h"

namespace engine {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// The longest frame the game is handed: five physics steps, the most the world takes in one
// frame, so a stall is dropped rather than caught up.
constexpr float kLongestFrame = 0.1f;

// The overlay's pieces, in layout pixels.
constexpr Rect kAdTitle{140.0f, 1250.0f, 800.0f, 160.0f};
constexpr Rect kAdKind{140.0f, 1120.0f, 800.0f, 100.0f};
constexpr Rect kAdCountdown{140.0f, 880.0f, 800.0f, 140.0f};
constexpr Rect kAdBar{190.0f, 820.0f, 700.0f, 30.0f};
constexpr Rect kAdSkip{290.0f, 420.0f, 500.0f, 150.0f};
constexpr Rect kAdClose{900.0f, 1760.0f, 140.0f, 140.0f};

}  // namespace

WindowGame::WindowGame(WindowGameOptions options) : options_(std::move(options)) {
  WindowOptions windowOptions;
  windowOptions.width = options_.width;
  windowOptions.height = options_.height;
  windowOptions.vsync = options_.vsync && !options_.fixedStep;
  window_ = Window::Open(windowOptions, error_);
  if (!window_) return;
  scene_ = std::make_unique<gl::SceneRenderer>();
  ui_ = std::make_unique<gl::UiRenderer>(FindFontFile());
  if (!scene_->ok() || !ui_->ok()) {
    error_ = "the GL shaders do not build on " + window_->glRenderer();
    return;
  }
  ui_->caption = GameCaption;
  if (options_.sound) {
    std::string why;
    audio_ = AudioOut::Open(why);
    if (!audio_) Debug::LogWarning("Window: playing without sound (" + why + ")");
  }

  game_ = std::make_unique<HeadlessGame>(options_.game);
  World& w = game_->world();
  w.SetRenderHook([this](World& world) { Draw(world); });
  // A person closes the advertisement; the scripted player waits for it to end by itself.
  if (SimulatedAdvertisingService* ads = Advert(); ads && !options_.autoplay) ads->waitForClose = true;
  viewport_ = Viewport::Fit(window_->width(), window_->height(), static_cast<float>(w.screen().nativeWidth()),
                            static_cast<float>(w.screen().nativeHeight()));
  lastFrameAt_ = Window::Seconds();
  ok_ = true;
}

WindowGame::~WindowGame() {
  if (game_) {
    Quit();
    game_->world().SetRenderHook(nullptr);
  }
  // The game first: its teardown may still play or stop sounds; the GL objects before the
  // context that holds them.
  game_.reset();
  audio_.reset();
  ui_.reset();
  scene_.reset();
  window_.reset();
}

SimulatedAdvertisingService* WindowGame::Advert() {
  return dynamic_cast<SimulatedAdvertisingService*>(&game_->world().GetSystem<Advertising>().service());
}

void WindowGame::Quit() {
  if (!game_) return;
  closed_ = true;
  game_->Quit();
}

void WindowGame::Frame() {
  if (!ok_ || closed_) return;
  const double start = Window::Seconds();
  float frameTime = kFixedFrame;
  if (!options_.fixedStep) {
    frameTime = static_cast<float>(std::clamp(start - lastFrameAt_, 0.0, static_cast<double>(kLongestFrame)));
  }
  lastFrameAt_ = start;

  events_.clear();
  window_->PollEvents(events_);
  World& w = game_->world();
  viewport_ = Viewport::Fit(window_->width(), window_->height(), static_cast<float>(w.screen().nativeWidth()),
                            static_cast<float>(w.screen().nativeHeight()));
  for (const WindowEvent& event : events_) {
    HandleEvent(event);
    if (closed_) return;
  }

  drawSeconds_ = 0.0;
  game_->Step(frameTime, options_.autoplay);
  ++frames_;
  stepSeconds_ = Window::Seconds() - start - drawSeconds_;
  if (audio_) audio_->Sync(w);
  if (w.GetSystem<Device>().quitRequested()) Quit();

  if (LastFrame() && !options_.screenshot.empty()) {
    if (WritePng(options_.screenshot, Capture())) std::printf("Screenshot written to %s\n", options_.screenshot.c_str());
  }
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
    Window::Sleep(frame - (Window::Seconds() - start) - 0.001);
  }
}

void WindowGame::Run() {
  while (ok_ && !closed_) {
    if (game_->StopOnSignal()) break;
    Frame();
    if (LastFrame()) break;
  }
  Quit();
}

bool WindowGame::LastFrame() const {
  if (options_.autoplay && options_.screenshot.empty()) return game_->done();
  return game_->report().frames >= options_.game.maxFrames || (options_.autoplay && game_->done());
}

void WindowGame::HandleEvent(const WindowEvent& event) {
  World& w = game_->world();
  switch (event.type) {
    case WindowEvent::Type::Quit:
      Quit();
      return;
    case WindowEvent::Type::FocusLost:
      if (!focusLost_) w.SendApplicationPause(true);
      focusLost_ = true;
      return;
    case WindowEvent::Type::FocusGained:
      if (focusLost_) w.SendApplicationPause(false);
      focusLost_ = false;
      return;
    case WindowEvent::Type::Resized:
      return;
    default:
      break;
  }
  if (AdvertTakes(event)) return;
  // The scripted player has the finger; the person may still press the back key.
  if (options_.autoplay && event.type != WindowEvent::Type::Back) return;
  input_.Apply(event, w, viewport_);
}

bool WindowGame::AdvertTakes(const WindowEvent& event) {
  SimulatedAdvertisingService* ads = Advert();
  if (!ads || !ads->showing()) {
    advertPressed_ = false;
    return false;
  }
  const Vector2 p = viewport_.ToLayout(event.x, event.y);
  if (event.type == WindowEvent::Type::PointerDown) advertPressed_ = true;
  if (event.type == WindowEvent::Type::PointerUp && advertPressed_) {
    advertPressed_ = false;
    const bool counting = ads->remainingSeconds() > 0.0f;
    if (counting && kAdSkip.Contains(p)) ads->Skip();
    if (!counting && kAdClose.Contains(p)) ads->Close();
  }
  // Like the advertisement's own screen on a phone, the overlay takes every input.
  return true;
}

const Camera* WindowGame::ViewCamera() const {
  const CasualGameManager* m = game_->scene().manager;
  if (m) {
    for (const Ref<Camera>& camera : {m->gameCamera, m->videoCamera}) {
      if (camera && camera->isActiveAndEnabled()) return camera.get();
    }
  }
  for (Camera* camera : game_->world().FindObjectsOfType<Camera>()) {
    if (camera->enabled()) return camera;
  }
  return nullptr;
}

void WindowGame::Draw(World& world) {
  const double start = Window::Seconds();
  const int wh = viewport_.windowHeight;
  // The bars around the layout.
  scene_->Draw(world, nullptr, 0, 0, viewport_.windowWidth, wh);
  const int x = static_cast<int>(std::lround(viewport_.left));
  const int width = static_cast<int>(std::lround(viewport_.width()));
  const int height = static_cast<int>(std::lround(viewport_.height()));
  const int y = wh - static_cast<int>(std::lround(viewport_.top)) - height;
  scene_->Draw(world, ViewCamera(), x, y, width, height);

  ui_->Begin(viewport_);
  const Button* pressed = world.GetSystem<EventSystem>().pressedButton();
  ui_->DrawCanvases(world, pressed ? pressed->gameObject() : nullptr);
  if (const SimulatedAdvertisingService* ads = Advert(); ads && ads->showing()) DrawAdvert(*ads);
  ui_->End();
  if (options_.timeDrawing) window_->Finish();
  drawSeconds_ += Window::Seconds() - start;
}

void WindowGame::DrawAdvert(const SimulatedAdvertisingService& ads) {
  gl::UiRenderer& ui = *ui_;
  const Color light(0.95f, 0.95f, 0.97f, 1.0f);
  ui.FillRect({0.0f, 0.0f, viewport_.layoutWidth, viewport_.layoutHeight}, Color(0.06f, 0.06f, 0.1f, 0.97f));
  ui.DrawText("Advertisement", kAdTitle, light);
  const std::string& placement = ads.showingPlacement();
  ui.DrawText(placement == "rewardedVideo" ? "Rewarded video" : "Video (" + placement + ")", kAdKind,
              Color(0.7f, 0.72f, 0.8f, 1.0f));
  const float left = ads.remainingSeconds();
  const int seconds = static_cast<int>(std::ceil(left));
  ui.DrawText(left > 0.0f ? "Ends in " + std::to_string(seconds) + " s" : "Thanks for watching", kAdCountdown, light);
  const float total = ads.showSeconds > 0.0f ? ads.showSeconds : 1.0f;
  ui.FillRect(kAdBar, Color(1.0f, 1.0f, 1.0f, 0.2f));
  ui.FillRect({kAdBar.x, kAdBar.y, kAdBar.width * std::clamp(1.0f - left / total, 0.0f, 1.0f), kAdBar.height},
              Color(0.3f, 0.75f, 1.0f, 1.0f));
  if (left > 0.0f) {
    ui.FillRect(kAdSkip, ui.buttonColor);
    ui.DrawText("Skip", kAdSkip, ui.captionColor);
  } else {
    ui.FillRect(kAdClose, ui.buttonColor);
    ui.DrawText("X", kAdClose, ui.captionColor);
  }
}

void WindowGame::Send(WindowEvent::Type type, Vector2 layout) {
  const Vector2 p = viewport_.ToWindow(layout);
  window_->PushEvent(WindowEvent{type, p.x, p.y});
}

Pixels WindowGame::Capture() const {
  if (options_.keepFrames && !kept_.rgba.empty()) return kept_;
  Pixels image;
  image.width = window_->width();
  image.height = window_->height();
  window_->ReadPixels(image.rgba);
  return image;
}

Color WindowGame::PixelAt(Vector2 layout) const {
  const Pixels fresh = options_.keepFrames ? Pixels() : Capture();
  const Pixels& image = options_.keepFrames ? kept_ : fresh;
  if (image.rgba.empty()) return Color::clear();
  const Vector2 p = viewport_.ToWindow(layout);
  const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
  const unsigned char* px = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)) * 4];
  return Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
}

Vector2 WindowGame::LayoutPointOf(Vector3 world) const {
  const Vector3 ndc = scene_->viewProjection().Project(world);
  return Vector2((ndc.x * 0.5f + 0.5f) * viewport_.layoutWidth, (ndc.y * 0.5f + 0.5f) * viewport_.layoutHeight);
}

}  // namespace engine
