#include "app/ScriptedPlayer.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

bool ShownOnScreen(const GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    const Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return false;
  }
  return true;
}

ScriptedPlayer::ScriptedPlayer(World& world, const GameScene& scene, ScriptedPlayerOptions options)
    : world_(world), scene_(scene), manager_(*scene.manager), options_(options) {}

ScriptedPlayer::View ScriptedPlayer::TopView() const {
  const CasualGameManager& m = manager_;
  // An advertisement covers everything and holds the game's clock.
  if (world_.time().timeScale() == 0.0f) return View::Advert;
  if (ShownOnScreen(m.splashScreen.get())) return View::Splash;
  if (ShownOnScreen(m.gdprPopup.get())) return View::Consent;
  if (ShownOnScreen(m.ratePopup.get())) return View::Rating;
  if (ShownOnScreen(m.exitPopup.get())) return View::Exit;
  if (m.resumeOfferCanvas && m.resumeOfferCanvas->enabled()) return View::ResumeOffer;
  if (m.videoCanvas && m.videoCanvas->enabled()) return View::Video;
  if (ShownOnScreen(m.levelCompletePanel.get())) return View::LevelComplete;
  if (ShownOnScreen(m.gameOverPanel.get())) return View::GameOver;
  if (ShownOnScreen(m.modeSelectPanel.get())) return View::ModeSelect;
  if (ShownOnScreen(m.menuPanel.get())) return View::MainMenu;
  if (ShownOnScreen(m.hudPanel.get()) && m.gameplayRoot && m.gameplayRoot->activeSelf()) return View::Run;
  return View::Other;
}

bool ScriptedPlayer::Reacted(View view) {
  if (view != view_) {
    view_ = view;
    screenFrames_ = 0;
  }
  return screenFrames_++ >= options_.reactionFrames;
}

void ScriptedPlayer::Tap(Button* button, const char* what) {
  if (!button) return;
  const EventSystem& events = world_.GetSystem<EventSystem>();
  const Vector2 point = TapPoint(*button);
  Button* hit = events.ButtonAt(point);
  if (hit != button) {
    if (!reportedMiss_) {
      reportedMiss_ = true;
      Debug::LogWarning(std::string("Scripted player: a tap on the ") + what + " button hit " +
                        (hit ? hit->name() : std::string("nothing")));
    }
    return;
  }
  if (hit->Click()) ++taps_;
  // The screen changes under the finger; give the next one its own look.
  screenFrames_ = 0;
}

void ScriptedPlayer::BeforeFrame() {
  const GameSceneButtons& b = scene_.buttons;
  const View view = TopView();
  if (view != View::Run && fingerDown_) FingerUp();
  const bool ready = Reacted(view);
  switch (view) {
    case View::Consent:
      if (ready) Tap(options_.acceptConsent ? b.gdprAccept : b.gdprDecline, "consent");
      break;
    case View::Rating:
      if (ready) Tap(b.rateLater, "rate later");
      break;
    case View::Exit:
      if (ready) Tap(b.exitNo, "stay");
      break;
    case View::ResumeOffer:
      if (ready) Tap(options_.acceptResume ? b.resumeWatch : b.resumeSkip, "resume offer");
      break;
    case View::Video:
      // The close button shows a second after the screen opens.
      if (ready && ShownOnScreen(b.videoClose ? b.videoClose->gameObject() : nullptr)) Tap(b.videoClose, "close video");
      break;
    case View::LevelComplete:
      if (ready && options_.continueToNextLevel && wantsToPlay_) Tap(b.nextLevel, "next level");
      break;
    case View::ModeSelect:
      if (ready) Tap(options_.endless ? b.infinite : b.career, options_.endless ? "endless" : "career");
      break;
    case View::MainMenu:
      if (ready && wantsToPlay_) Tap(b.play, "play");
      break;
    case View::Run:
      Drive();
      break;
    case View::None:
    case View::Splash:
    case View::Advert:
    case View::GameOver:
    case View::Other:
      break;
  }
}

void ScriptedPlayer::Drive() {
  const turnPlayerScript* vehicle = scene_.vehicle;
  if (!vehicle || vehicle->runOver) {
    if (fingerDown_) FingerUp();
    return;
  }
  // The first touch launches the vehicle; the finger then stays down and swipes.
  if (!fingerDown_) {
    FingerDown();
    return;
  }
}

void ScriptedPlayer::FingerDown() {
  const engine::Screen& screen = world_.screen();
  finger_ = Vector2(static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.3f);
  world_.input().FingerDown(0, finger_);
  fingerDown_ = true;
}

void ScriptedPlayer::FingerUp() {
  world_.input().FingerUp(0);
  fingerDown_ = false;
}

void ScriptedPlayer::Swipe(float dx) {
  finger_.x += dx;
  world_.input().FingerMove(0, finger_);
}

}  // namespace engine
