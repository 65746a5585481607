#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/RoadView.h"
#include "app/StraightDriver.h"
#include "app/TrafficView.h"
#include "platform/math/Vector2.h"

namespace engine {

class Button;
class Canvas;
class Transform;
class CasualGameManager;
class GameObject;
class World;
struct GameScene;

// What the scripted player wants from the game, and how it plays.
struct ScriptedPlayerOptions {
  bool endless = false;
  // Answers the consent dialog with yes (else no).
  bool acceptConsent = true;
  // Takes the resume offer after a crash (else lets it go).
  bool acceptResume = true;
  // Starts the next level from the level-completed panel (else stays on the panel).
  bool continueToNextLevel = true;
  // From this many tile starts on, steers into the next obstacle instead of around it; -1 never.
  // The straight road counts no tile starts: there it is the tiles laid.
  int ramObstaclesFromTile = -1;
  // Frames the player looks at a new screen before it taps.
  int reactionFrames = 12;
};

// A headless player: before every frame it looks at what the screen shows and acts like a
// person would: waits through the splash, answers popups, taps through the menus into a run,
// and steers the vehicle with horizontal swipes of one finger. It reads the scene for the
// road ahead and the obstacles on it, and touches the game only through the event system
// (taps on buttons) and the input (the finger).
class ScriptedPlayer {
 public:
  ScriptedPlayer(World& world, const GameScene& scene, ScriptedPlayerOptions options = {});

  // Call before each World::Step.
  void BeforeFrame();

  // Whether the player still wants to start runs from the main menu.
  void SetWantsToPlay(bool wants) { wantsToPlay_ = wants; }
  ScriptedPlayerOptions& options() { return options_; }
  int taps() const { return taps_; }

 private:
  enum class View { None, Splash, Consent, Rating, Exit, ResumeOffer, Advert, Video, LevelComplete, GameOver,
                      ModeSelect, MainMenu, Run, Other };
  View TopView() const;
  // ShownOnScreen, with the canvases above each object found once and checked for change.
  bool Shown(const GameObject* object) const;
  // Waits reactionFrames on a screen before acting on it.
  bool Reacted(View view);
  void Tap(Button* button, const char* what);

  void Drive();
  // The offset across the road to drive at: clear of the obstacles ahead, or onto one.
  float ChooseLane(const RoadView::Fix& fix, float speed);
  // With the road clear up to `clearTo`: the offset of the nearest gem before it, else 0.
  float GemLane(const RoadView::Fix& fix, float clearTo);
  void FingerDown();
  void FingerUp();
  void Swipe(float dx);

  World& world_;
  const GameScene& scene_;
  CasualGameManager& manager_;
  ScriptedPlayerOptions options_;
  bool wantsToPlay_ = true;

  View view_ = View::None;
  int screenFrames_ = 0;
  int taps_ = 0;
  bool reportedMiss_ = false;

  bool fingerDown_ = false;
  Vector2 finger_;
  RoadView road_;
  TrafficView gems_;
  StraightDriver straight_;
  // The obstacle a lane was chosen for, and that lane.
  const GameObject* committedTo_ = nullptr;
  float committedLane_ = 0.0f;
  struct Above {
    const Transform* transform;
    std::size_t components;
    const Canvas* canvas;
  };
  struct ShownCache {
    const GameObject* object;
    std::vector<Above> chain;
  };
  mutable std::vector<ShownCache> shown_;
  // Kept from frame to frame so that choosing a lane allocates nothing.
  std::vector<RoadView::Obstacle> ahead_;
  std::vector<std::size_t> groupStarts_;
  std::vector<std::pair<float, float>> blocked_;
  std::vector<float> lanes_, laterLanes_;
  // Each gem's search along the road, by its slot.
  std::vector<RoadView::Memo> gemMemos_;
};

// Whether a person sees the object: active, and every canvas above it enabled.
bool ShownOnScreen(const GameObject* object);

}  // namespace engine
