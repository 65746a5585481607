#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdMediationManager.h"
#include "game/CasualGameManager.h"
#include "game/StartGameOnAnimationEnd.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/event/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/manager/ManagerPieces.h"

namespace enginetest {

struct ManagerSceneOptions {
  // The splash animation starts in "Wave2" and leaves it for "Idle" after this many
  // seconds; 0 gives an animation without the state (a breach the validation expects).
  float wave2Seconds = 1.5f;
  // Fewer than two is a breach the validation expects.
  int vehicleModels = 3;
  int backgroundMeshes = 5;
  int roadDetailMeshes = 4;
  // The menu backgrounds are three: red, green, blue.
  // "Track0".., two minutes each; none is a breach the validation expects.
  int musicTracks = 3;
  // Off: the intro never calls ActualStart, so a test that steps for seconds stays on the
  // splash screen unless it opens a screen itself.
  bool runIntro = true;
};

// The manager's scene, built from the game scene's own pieces (scenes/manager): the manager
// object (manager, advertising link, music source), its assets, every screen, popup, label
// and control with the two button templates, the splash with its intro, the manager's
// world objects, and vehicle models without the vehicle's behaviours. The advertising
// service is the scripted one, the store the in-memory one. Once built, the scene runs the
// game scene's checks of these pieces and fails the test on any breach the options do not
// ask for.
//
// The scene is built in a load, so no hook runs until Wake(): a test first sets manager
// fields, stored keys or the screen size, then wakes the scene and steps frames by hand.
class ManagerScene {
 public:
  explicit ManagerScene(ManagerSceneOptions options = {});
  ~ManagerScene();
  ManagerScene(const ManagerScene&) = delete;
  ManagerScene& operator=(const ManagerScene&) = delete;

  // Ends the load: creation and enable hooks run now, the first frame's on the next Step.
  void Wake();
  void Step(float deltaTime = 1.0f / 60.0f, int frames = 1);
  // Steps until the predicate holds; false when it did not within maxFrames.
  template <class Predicate>
  bool StepUntil(Predicate done, float deltaTime = 1.0f / 60.0f, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step(deltaTime);
    }
    return done();
  }

  // A second manager object (manager, link, music source) as a later scene would bring it;
  // call before Wake().
  engine::CasualGameManager* AddSecondManager();

  engine::World world;
  engine::ScriptedAdvertisingService* ads = nullptr;

  engine::GameObject* managerObject = nullptr;
  engine::CasualGameManager* manager = nullptr;
  engine::AdMediationManager* link = nullptr;
  engine::AudioSource* music = nullptr;

  engine::GameObject* splashAnimation = nullptr;
  engine::StartGameOnAnimationEnd* intro = nullptr;
  engine::Animator* splashAnimator = nullptr;

  engine::GameSceneButtons buttons;
  // Holds the button templates and the vehicle models; switched off so the templates
  // themselves never show.
  engine::GameObject* templates = nullptr;

 private:
  void Validate() const;

  ManagerSceneOptions options_;
};

// Counts the raises of a parameterless notification while it lives.
class RaiseCounter {
 public:
  explicit RaiseCounter(engine::Event& event) : event_(event) { event_.Subscribe<&RaiseCounter::Hit>(this); }
  ~RaiseCounter() { event_.Unsubscribe<&RaiseCounter::Hit>(this); }
  RaiseCounter(const RaiseCounter&) = delete;
  RaiseCounter& operator=(const RaiseCounter&) = delete;

  int count() const { return count_; }

 private:
  void Hit() { ++count_; }
  engine::Event& event_;
  int count_ = 0;
};

}  // namespace enginetest
