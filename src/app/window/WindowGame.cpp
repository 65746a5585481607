/*
 * Runs the game in a desktop window: each frame handles the desktop's events, steps the
 * HeadlessGame and shows the picture. The constructor creates the game only after the shell has
 * opened, so ok() has to be checked before game() or world() is used. Run repeats Frame until a
 * signal, a quit or LastFrame ends it. HandleEvent offers an event to the focus handling, then to
 * the advertisement overlay, and last to the game's input. Quit sets closed_, which Run and Frame
 * check before going on.
 */
#include "app/window/WindowGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/CasualGameManager.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/SimulatedAdvertisingService.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlUiRenderer.h"

namespace engine {

namespace {

// The overlay's pieces, in layout pixels.
constexpr Rect kAdTitle{140.0f, 1250.0f, 800.0f, 160.0f};
constexpr Rect kAdKind{140.0f, 1120.0f, 800.0f, 100.0f};
constexpr Rect kAdCountdown{140.0f, 880.0f, 800.0f, 140.0f};
constexpr Rect kAdBar{190.0f, 820.0f, 700.0f, 30.0f};
// This and kAdClose serve both for drawing in DrawAdvert and for hit testing in AdvertTakes, so a
// moved button stays clickable where it shows.
constexpr Rect kAdSkip{290.0f, 420.0f, 500.0f, 150.0f};
constexpr Rect kAdClose{900.0f, 1760.0f, 140.0f, 140.0f};

}  // namespace

WindowGame::WindowGame(WindowGameOptions options) : options_(std::move(options)), shell_(options_.shell) {
  // Leaves game_ null and ok_ false; Frame, Run, Quit and the destructor all allow for that.
  if (!shell_.ok()) return;
  shell_.uiRenderer().caption = GameCaption;
  game_ = std::make_unique<HeadlessGame>(options_.game);
  // Both callbacks capture this and use game_, so the destructor detaches the shell before it
  // destroys the game.
  shell_.Attach(
      game_->world(), [this] { return ViewCamera(); },
      [this](gl::UiRenderer& ui) {
        if (const SimulatedAdvertisingService* ads = Advert(); ads && ads->showing()) DrawAdvert(ui);
      });
  // A person closes the advertisement; the scripted player waits for it to end by itself.
  if (SimulatedAdvertisingService* ads = Advert(); ads && !options_.autoplay) ads->waitForClose = true;
  ok_ = true;
}

WindowGame::~WindowGame() {
  if (game_) {
    // The order matters: the game quits while the shell is still attached, and Detach needs the
    // world that the reset below destroys.
    Quit();
    shell_.Detach(game_->world());
  }
  game_.reset();
}

// Null when the advertising service is of another type than the simulated one, so callers test the
// result before use.
SimulatedAdvertisingService* WindowGame::Advert() {
  return dynamic_cast<SimulatedAdvertisingService*>(&game_->world().GetSystem<Advertising>().service());
}

// May run more than once for a game: after a Quit event, at the end of Run and again in the
// destructor.
void WindowGame::Quit() {
  if (!game_) return;
  closed_ = true;
  game_->Quit();
}

void WindowGame::Frame() {
  if (!ok_ || closed_) return;
  events_.clear();
  const float frameTime = shell_.BeginFrame(game_->world(), events_);
  for (const WindowEvent& event : events_) {
    HandleEvent(event);
    // Once an event has closed the game, the events behind it are dropped and the world isn't
    // stepped again.
    if (closed_) return;
  }

  World& w = game_->world();
  game_->Step(frameTime, options_.autoplay);
  ++frames_;
  shell_.EndStep(w);
  if (w.GetSystem<Device>().quitRequested()) Quit();
  // LastFrame is asked after the step, so the shell learns that this picture is the final one
  // while it is being shown; Run asks again to leave its loop.
  shell_.Show(LastFrame());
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
  if (options_.autoplay && options_.shell.screenshot.empty()) return game_->done();
  // With a screenshot the scripted player stops at the frame limit or when its job is done,
  // whichever comes first; by hand only the limit counts.
  return game_->report().frames >= options_.game.maxFrames || (options_.autoplay && game_->done());
}

void WindowGame::HandleEvent(const WindowEvent& event) {
  World& w = game_->world();
  if (shell_.PassFocus(w, event)) return;
  switch (event.type) {
    case WindowEvent::Type::Quit:
      Quit();
      return;
    case WindowEvent::Type::Resized:
      return;
    default:
      break;
  }
  // Comes before the scripted player's filter, so a person can skip an advertisement even while
  // the scripted player drives.
  if (AdvertTakes(event)) return;
  // The scripted player has the finger; the person may still press the back key.
  if (options_.autoplay && event.type != WindowEvent::Type::Back) return;
  input_.Apply(event, w, shell_.viewport());
}

bool WindowGame::AdvertTakes(const WindowEvent& event) {
  SimulatedAdvertisingService* ads = Advert();
  if (!ads || !ads->showing()) {
    advertPressed_ = false;
    return false;
  }
  const Vector2 p = shell_.viewport().ToLayout(event.x, event.y);
  // A release counts only after a press made while the overlay was up, so a finger already down
  // when the advertisement appeared can't skip it by lifting.
  if (event.type == WindowEvent::Type::PointerDown) advertPressed_ = true;
  if (event.type == WindowEvent::Type::PointerUp && advertPressed_) {
    advertPressed_ = false;
    // Read once for both tests, so a single release can't skip and then also close. Only the point
    // of release is checked, not where the press began.
    const bool counting = ads->remainingSeconds() > 0.0f;
    if (counting && kAdSkip.Contains(p)) ads->Skip();
    if (!counting && kAdClose.Contains(p)) ads->Close();
  }
  // Like the advertisement's own screen on a phone, the overlay takes every input.
  return true;
}

// Prefers the manager's game camera, then its video camera, and falls back to the first enabled
// camera found in the world; null when there is none.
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

void WindowGame::DrawAdvert(gl::UiRenderer& ui) {
  // Dereferenced without a test because the draw callback calls this only after finding the
  // service and seeing it show.
  const SimulatedAdvertisingService& ads = *Advert();
  const Viewport& viewport = shell_.viewport();
  const Color light(0.95f, 0.95f, 0.97f, 1.0f);
  ui.FillRect({0.0f, 0.0f, viewport.layoutWidth, viewport.layoutHeight}, Color(0.06f, 0.06f, 0.1f, 0.97f));
  ui.DrawText("Advertisement", kAdTitle, light);
  const std::string& placement = ads.showingPlacement();
  ui.DrawText(placement == "rewardedVideo" ? "Rewarded video" : "Video (" + placement + ")", kAdKind,
              Color(0.7f, 0.72f, 0.8f, 1.0f));
  const float left = ads.remainingSeconds();
  // Rounded up, so 4.2 s left reads 5 and the count never shows 0 while time remains.
  const int seconds = static_cast<int>(std::ceil(left));
  ui.DrawText(left > 0.0f ? "Ends in " + std::to_string(seconds) + " s" : "Thanks for watching", kAdCountdown, light);
  // A show time of zero would divide by zero below. With 5 s in total and 2 s left, the bar fills
  // 0.6 of its 700 pixels, which is 420.
  const float total = ads.showSeconds > 0.0f ? ads.showSeconds : 1.0f;
  ui.FillRect(kAdBar, Color(1.0f, 1.0f, 1.0f, 0.2f));
  ui.FillRect({kAdBar.x, kAdBar.y, kAdBar.width * std::clamp(1.0f - left / total, 0.0f, 1.0f), kAdBar.height},
              Color(0.3f, 0.75f, 1.0f, 1.0f));
  // The same test as in AdvertTakes, so the button drawn is the one that responds.
  if (left > 0.0f) {
    ui.FillRect(kAdSkip, ui.buttonColor);
    ui.DrawText("Skip", kAdSkip, ui.captionColor);
  } else {
    ui.FillRect(kAdClose, ui.buttonColor);
    ui.DrawText("X", kAdClose, ui.captionColor);
  }
}

}  // namespace engine
