#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "scenes/common/GameSceneLayout.h"
#include "vehicle/SwipeController.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

namespace {

// How far off the centre line the vehicle may run: its half width and a hand's breadth
// short of the walls.
constexpr float kLaneLimit = layout::kRoadHalfWidth - layout::kVehicleSize.x * 0.5f - 1.4f;
// Room kept between the vehicle's side and an obstacle's reach when a lane is chosen, and
// the least with which a chosen lane is kept.
constexpr float kClearance = layout::kVehicleSize.x * 0.5f + 0.8f;
constexpr float kKeptClearance = layout::kVehicleSize.x * 0.5f + 0.3f;
// The vehicle's heading closes a sixth of its way to the pivot each frame at 60 frames a
// second, and the pivot leads twice as far: it trails a turning road by about this long.
constexpr float kHeadingLag = 0.045f;
// The road's heading is read over this much of its centre line either side, across the
// joints of its pieces.
constexpr float kHeadingSpan = 6.0f;
// Off the lane by d, the vehicle heads towards it at about kLaneGain x d units a second.
constexpr float kLaneGain = 9.0f;
// A gem is only steered for when the lane can be left again before the next obstacle.
constexpr float kGemLeadIn = 30.0f;
constexpr float kMostTowardsLane = 35.0f;
// A person's thumb turns the pivot by at most this much in one frame.
constexpr float kMostTurnPerFrame = 6.0f;
// Far below the vehicle's 115-degree limit on the pivot's lead.
constexpr float kMostLead = 40.0f;

float Yaw(Vector3 direction) { return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg; }

}  // namespace

bool ShownOnScreen(const GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    const Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return false;
  }
  return true;
}

ScriptedPlayer::ScriptedPlayer(World& world, const GameScene& scene, ScriptedPlayerOptions options)
    : world_(world),
      scene_(scene),
      manager_(*scene.manager),
      options_(options),
      road_(scene),
      gems_(scene),
      straight_(world, scene) {
  // Room for more obstacles than the road ever shows at once: choosing a lane never allocates.
  constexpr std::size_t kRoom = 64;
  ahead_.reserve(kRoom);
  groupStarts_.reserve(kRoom + 1);
  blocked_.reserve(kRoom);
  lanes_.reserve(kRoom + 1);
  laterLanes_.reserve(kRoom + 1);
}

bool ScriptedPlayer::Shown(const GameObject* object) const {
  if (!object || !object->activeInHierarchy()) return false;
  ShownCache* cache = nullptr;
  for (ShownCache& c : shown_) {
    if (c.object == object) cache = &c;
  }
  if (!cache) cache = &shown_.emplace_back(ShownCache{object, {}});
  // The same chain of objects with the same components: the same canvases.
  bool same = !cache->chain.empty();
  std::size_t i = 0;
  for (const Transform* t = object->transform(); same && t; t = t->parent(), ++i) {
    same = i < cache->chain.size() && cache->chain[i].transform == t &&
           cache->chain[i].components == t->gameObject()->components().size();
  }
  if (!same || i != cache->chain.size()) {
    cache->chain.clear();
    for (const Transform* t = object->transform(); t; t = t->parent()) {
      cache->chain.push_back({t, t->gameObject()->components().size(), t->gameObject()->GetComponent<Canvas>()});
    }
  }
  for (const Above& a : cache->chain) {
    if (a.canvas && !a.canvas->enabled()) return false;
  }
  return true;
}

ScriptedPlayer::View ScriptedPlayer::TopView() const {
  const CasualGameManager& m = manager_;
  // An advertisement covers everything and holds the game's clock.
  if (world_.time().timeScale() == 0.0f) return View::Advert;
  if (Shown(m.splashScreen.get())) return View::Splash;
  if (Shown(m.gdprPopup.get())) return View::Consent;
  if (Shown(m.ratePopup.get())) return View::Rating;
  if (Shown(m.exitPopup.get())) return View::Exit;
  if (m.resumeOfferCanvas && m.resumeOfferCanvas->enabled()) return View::ResumeOffer;
  if (m.videoCanvas && m.videoCanvas->enabled()) return View::Video;
  if (Shown(m.levelCompletePanel.get())) return View::LevelComplete;
  if (Shown(m.gameOverPanel.get())) return View::GameOver;
  if (Shown(m.modeSelectPanel.get())) return View::ModeSelect;
  if (Shown(m.menuPanel.get())) return View::MainMenu;
  if (Shown(m.hudPanel.get()) && m.gameplayRoot && m.gameplayRoot->activeSelf()) return View::Run;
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
      if (ready && Shown(b.videoClose ? b.videoClose->gameObject() : nullptr)) Tap(b.videoClose, "close video");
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
  if (const SwipeController* swipe = scene_.swipeVehicle) {
    if (swipe->crashed) {
      if (fingerDown_) FingerUp();
      return;
    }
    if (!fingerDown_) {
      FingerDown();
      return;
    }
    const bool ram = options_.ramObstaclesFromTile >= 0 && manager_.tileCount >= options_.ramObstaclesFromTile;
    const float dx = straight_.Swipe(ram);
    if (dx == 0.0f) return;
    // Near the edge of the screen the thumb lifts, and comes down again in the middle next frame.
    const float width = static_cast<float>(world_.screen().width());
    const float room = dx > 0.0f ? width - finger_.x : finger_.x;
    if (room < 0.05f * width) {
      FingerUp();
      return;
    }
    Swipe(Mathf::Clamp(dx, -room, room));
    return;
  }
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
  if (!vehicle->started || !vehicle->steeringPivot) return;
  road_.Refresh();
  if (road_.empty()) return;

  // Steer along the road and across it towards the lane: aiming at a point ahead instead
  // cuts into a sharp bend, and the outside lane round an obstacle is lost there.
  const Vector3 position = vehicle->transform()->position();
  const RoadView::Fix fix = road_.Locate(position);
  const float lane = ChooseLane(fix, vehicle->speed);
  // The road's heading where the vehicle will be once its heading has caught up.
  const float ahead = fix.along + vehicle->speed * kHeadingLag;
  const float roadHeading = Yaw(road_.PointAt(ahead + kHeadingSpan) - road_.PointAt(ahead - kHeadingSpan));
  const float offLane = lane - fix.across;
  const float towardsLane = Mathf::Clamp(std::atan2(kLaneGain * offLane, Mathf::Max(vehicle->speed, 20.0f)) * Mathf::Rad2Deg,
                                         -kMostTowardsLane, kMostTowardsLane);
  const float wanted = roadHeading + towardsLane;
  // The vehicle's heading follows the pivot with a lag: the pivot leads it, twice the way to
  // the wanted heading, so the vehicle gets there in about half the lag.
  const float heading = Yaw(vehicle->transform()->forward());
  const float lead = Mathf::Clamp(2.0f * Mathf::DeltaAngle(heading, wanted), -kMostLead, kMostLead);
  const float pivot = Yaw(vehicle->steeringPivot->forward());
  const float turn = Mathf::Clamp(Mathf::DeltaAngle(pivot, heading + lead), -kMostTurnPerFrame, kMostTurnPerFrame);

  // One pixel across turns the pivot by gain x 3 x sensitivity / screen width degrees.
  const float degreesPerPixel =
      vehicle->swipeGainX * 3.0f * vehicle->turnSensitivity / static_cast<float>(world_.screen().width());
  if (degreesPerPixel <= 0.0f) return;
  const float dx = std::round(turn / degreesPerPixel);
  if (dx != 0.0f) Swipe(dx);
}

namespace {

using Group = std::span<const RoadView::Obstacle>;

// The middles of the gaps the obstacles leave across the road; with no gap at all, the lane
// farthest from every reach. `blocked` is scratch space.
void GapMiddles(Group group, std::vector<std::pair<float, float>>& blocked, std::vector<float>& middles) {
  blocked.clear();
  middles.clear();
  for (const RoadView::Obstacle& o : group) blocked.push_back({o.left - kClearance, o.right + kClearance});
  std::sort(blocked.begin(), blocked.end());
  float from = -kLaneLimit;
  for (const auto& [lo, hi] : blocked) {
    const float to = Mathf::Min(lo, kLaneLimit);
    if (to >= from) middles.push_back((from + to) * 0.5f);
    from = Mathf::Max(from, hi);
  }
  if (kLaneLimit >= from) middles.push_back((from + kLaneLimit) * 0.5f);
  if (!middles.empty()) return;

  float best = 0.0f, bestRoom = -Mathf::Infinity;
  for (float lane = -kLaneLimit; lane <= kLaneLimit + 0.001f; lane += 0.25f) {
    float room = Mathf::Infinity;
    // Signed: the distance to the band outside it, the depth in it as a negative inside.
    for (const RoadView::Obstacle& o : group) room = Mathf::Min(room, Mathf::Max(o.left - lane, lane - o.right));
    if (room > bestRoom) {
      best = lane;
      bestRoom = room;
    }
  }
  middles.push_back(best);
}

float Closest(const std::vector<float>& lanes, float to) {
  float best = 0.0f;
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    if (i == 0 || Mathf::Abs(lanes[i] - to) < Mathf::Abs(best - to)) best = lanes[i];
  }
  return best;
}

bool Clear(float lane, Group group, float clearance) {
  for (const RoadView::Obstacle& o : group) {
    if (lane + clearance > o.left && lane - clearance < o.right) return false;
  }
  return true;
}

}  // namespace

float ScriptedPlayer::ChooseLane(const RoadView::Fix& fix, float speed) {
  // The next obstacles in road order, grouped where they stand close together.
  const float rear = fix.along - layout::kVehicleSize.z;
  const float pace = Mathf::Max(speed, 20.0f);
  // Grouped: ahead_ in road order, each group from its start in groupStarts_ to the next.
  ahead_.clear();
  groupStarts_.clear();
  for (RoadView::Obstacle o : road_.Obstacles()) {
    if (o.to < rear) continue;
    if (o.swings) {
      // Where it swings while the vehicle passes it.
      const float enter = (o.from - fix.along - layout::kVehicleSize.z * 0.5f) / pace;
      const float leave = (o.to - rear) / pace;
      float low = Mathf::Infinity, high = -Mathf::Infinity;
      for (int i = 0; i <= 8; ++i) {
        const float t = manager_.gameTime + Mathf::Max(0.0f, enter + (leave - enter) * static_cast<float>(i) / 8.0f);
        const float offset = o.swingAcross * std::sin(t * o.swingFrequency);
        low = Mathf::Min(low, offset);
        high = Mathf::Max(high, offset);
      }
      // The pace may still change on the way: a margin for the timing.
      o.left += low - 0.5f;
      o.right += high + 0.5f;
    }
    if (ahead_.empty() || !(o.from <= ahead_.back().to + 4.0f)) groupStarts_.push_back(ahead_.size());
    ahead_.push_back(o);
  }
  groupStarts_.push_back(ahead_.size());
  const std::size_t groupCount = groupStarts_.size() - 1;
  auto group = [&](std::size_t i) {
    return Group(ahead_.data() + groupStarts_[i], groupStarts_[i + 1] - groupStarts_[i]);
  };
  // About two thirds of a second ahead; beyond that the centre line is the way.
  const float horizon = 20.0f + speed * 0.6f;
  if (groupCount == 0 || ahead_.front().from > fix.along + horizon) {
    committedTo_ = nullptr;
    return GemLane(fix, groupCount == 0 ? fix.along + horizon : ahead_.front().from - kGemLeadIn);
  }
  const Group next = group(0);

  if (options_.ramObstaclesFromTile >= 0 && manager_.tilesPassed >= options_.ramObstaclesFromTile) {
    return Mathf::Clamp((next.front().left + next.front().right) * 0.5f, -kLaneLimit, kLaneLimit);
  }
  // A lane once chosen for an obstacle is kept until it is passed, unless it closes: with
  // less room than a lane is chosen with, so a swing read a little differently on the way
  // does not send the vehicle back across the road.
  if (committedTo_ == next.front().object && Clear(committedLane_, next, kKeptClearance)) return committedLane_;

  std::vector<float>& lanes = lanes_;
  GapMiddles(next, blocked_, lanes);
  // Towards the gap of the obstacle after it, when that one follows soon.
  float towards = fix.across;
  if (groupCount > 1 && group(1).front().from < next.back().to + horizon) {
    GapMiddles(group(1), blocked_, laterLanes_);
    towards = Closest(laterLanes_, Closest(lanes, fix.across));
  }
  committedTo_ = next.front().object;
  committedLane_ = Closest(lanes, towards);
  return committedLane_;
}

float ScriptedPlayer::GemLane(const RoadView::Fix& fix, float clearTo) {
  // The turning road's traffic crosses no lane the player chooses.
  gems_.Refresh(false);
  if (gemMemos_.size() < gems_.gemSlots()) gemMemos_.resize(gems_.gemSlots());
  const float front = fix.along + layout::kVehicleSize.z * 0.5f;
  const RoadView::Span span = road_.SegmentsBetween(front, clearTo);
  float nearest = Mathf::Infinity, lane = 0.0f;
  for (const TrafficView::Gem& gem : gems_.gems()) {
    const RoadView::Fix at = road_.LocateBetween(gem.position, span, gemMemos_[gem.slot]);
    // Off the road here, it lies on another stretch of it.
    if (at.along < front || at.along > clearTo || at.along >= nearest) continue;
    if (Mathf::Abs(at.across) > layout::kRoadHalfWidth) continue;
    nearest = at.along;
    lane = Mathf::Clamp(at.across, -kLaneLimit, kLaneLimit);
  }
  return lane;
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
