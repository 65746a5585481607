#include "app/StraightDriver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/StraightRoadLayout.h"
#include "track/TileController.h"
#include "vehicle/SwipeController.h"

namespace engine {

namespace {

// How far from the middle the vehicle may run: its half width and a little short of the rails.
constexpr float kLaneLimit = layout::kStraightHalfWidth - layout::kVehicleSize.x * 0.5f - 0.4f;
constexpr float kLaneStep = 0.25f;
// Room kept between the vehicle's side and an obstacle's reach; when no plan keeps it, the
// least the vehicle's own half width and a hand's breadth.
constexpr float kClearance = layout::kVehicleSize.x * 0.5f + 0.7f;
constexpr float kTightClearance = layout::kVehicleSize.x * 0.5f + 0.2f;
// Places closer than this to a reach cost the plan, more the closer: the vehicle eases into
// its lane and may arrive a little short of it.
constexpr float kEdgeRoom = 1.0f;
constexpr float kEdgeCost = 2.0f;
// Obstacles closer together than this along the road are passed as one.
constexpr float kGroupGap = 8.0f;
// A swipe of a thumb in one frame, as a share of the screen's short side.
constexpr float kMostSwipe = 0.6f;
// The sideways pace the thumb asks for at most, units per second, and in how many frames it
// means to close the distance to the lane at the pace below that.
constexpr float kMostPace = 30.0f;
constexpr float kSettleFrames = 10.0f;
// What the plan counts on getting across in a given time: the thumb eases the vehicle into
// its lane, so after a delay, at a pace well below its most. Split into parts the reach only
// shrinks, so a plan through several places is never bolder than one.
constexpr float kPlanPace = 18.0f;
constexpr float kPlanDelay = 0.25f;
// What the plan weighs: a unit of way across, against a gem, and against the middle, which
// leaves the most room for what comes after.
constexpr float kMoveCost = 1.0f;
constexpr float kGemReward = 3.0f;
constexpr float kMiddleCost = 0.2f;
// Cars are planned for from this many seconds before the vehicle reaches their lane; of the
// time still to go, the share by which the arrival may come sooner or later.
constexpr float kCarHorizon = 2.0f;
constexpr float kArrivalSlack = 0.06f;
// Gems within this many seconds; gems this close across and in time make one row.
constexpr float kGemHorizon = 2.5f;
constexpr float kRowAcross = 0.5f;
constexpr float kRowGap = 0.25f;
constexpr std::size_t kMostGates = 16;

constexpr float LaneAt(int i) { return -kLaneLimit + kLaneStep * static_cast<float>(i); }

float Reach(float seconds) { return kPlanPace * Mathf::Max(0.0f, seconds - kPlanDelay) + 0.5f * kLaneStep; }

using Obstacle = StraightRoadView::Obstacle;

}  // namespace

StraightDriver::StraightDriver(World& world, const GameScene& scene)
    : world_(world), scene_(scene), view_(scene), traffic_(scene) {
  static_assert(LaneAt(kLanes - 1) > kLaneLimit - 1e-3f && LaneAt(kLanes - 1) < kLaneLimit + 1e-3f,
                "the plan's places must span the road");
  ahead_.reserve(64);
  gates_.reserve(kMostGates);
  runsOnward_.reserve(kMostGates);
  bandFrom_.reserve(64);
  bandTo_.reserve(64);
  costs_.resize(kMostGates);
  orders_.resize(kMostGates);
}

float StraightDriver::Arrival(float distance) const {
  if (distance <= 0.0f) return 0.0f;
  const float v = Mathf::Max(speed_, 1.0f);
  if (Mathf::Abs(accel_) < 0.5f) return distance / v;
  // At the pace it is gaining or losing until the road reaches the speed it is heading for.
  const float limit = Mathf::Max(accel_ > 0.0f ? Mathf::Max(v, topSpeed_) : Mathf::Min(v, baseSpeed_), 1.0f);
  const float untilLimit = (limit - v) / accel_;
  const float byLimit = v * untilLimit + 0.5f * accel_ * untilLimit * untilLimit;
  if (distance > byLimit) return untilLimit + (distance - byLimit) / limit;
  const float root = v * v + 2.0f * accel_ * distance;
  return root > 0.0f ? (std::sqrt(root) - v) / accel_ : distance / v;
}

void StraightDriver::AddCars() {
  const float half = layout::kVehicleSize.z * 0.5f;
  for (const TrafficView::Car& car : traffic_.cars()) {
    const float carSpeed = car.velocity.magnitude();
    const Vector3 forward = carSpeed > 0.0f ? car.velocity / carSpeed : Vector3::right();
    const float alongZ = Mathf::Abs(forward.z) * car.halfLength + Mathf::Abs(forward.x) * car.halfWidth;
    const float acrossX = Mathf::Abs(forward.x) * car.halfLength + Mathf::Abs(forward.z) * car.halfWidth;
    const float nearZ = car.position.z - alongZ, farZ = car.position.z + alongZ;
    if (farZ < -half) continue;
    const float enter = Arrival(nearZ - half);
    const float leave = Arrival(farZ + half);
    if (enter > kCarHorizon) continue;
    const float from = car.position.x + car.velocity.x * enter, to = car.position.x + car.velocity.x * leave;
    const float slack = 0.3f + Mathf::Abs(car.velocity.x) * enter * kArrivalSlack;
    const float left = Mathf::Min(from, to) - acrossX - slack, right = Mathf::Max(from, to) + acrossX + slack;
    // Still beside the road, or already past it, while the vehicle goes by.
    if (right < -layout::kStraightHalfWidth - 1.0f || left > layout::kStraightHalfWidth + 1.0f) continue;
    ahead_.push_back({car.object, nearZ, farZ, left, right});
  }
}

void StraightDriver::BuildGates() {
  gates_.clear();
  bandFrom_.clear();
  bandTo_.clear();
  const float half = layout::kVehicleSize.z * 0.5f;
  // The obstacles and cars, grouped where they stand close together.
  float groupFar = -Mathf::Infinity;
  for (const Obstacle& o : ahead_) {
    if (gates_.empty() || o.nearZ > groupFar + kGroupGap) {
      if (gates_.size() == kMostGates) break;
      Gate gate;
      gate.start = Arrival(o.nearZ - half);
      gate.firstBand = static_cast<int>(bandFrom_.size());
      gates_.push_back(gate);
      groupFar = o.farZ;
    }
    Gate& gate = gates_.back();
    groupFar = Mathf::Max(groupFar, o.farZ);
    gate.end = Mathf::Max(gate.start, Arrival(groupFar + half));
    bandFrom_.push_back(o.left);
    bandTo_.push_back(o.right);
    ++gate.bandCount;
  }
  gemRuns_.clear();
  for (const TrafficView::Gem& g : traffic_.gems()) {
    if (g.position.z < half) continue;
    const float at = Arrival(g.position.z - half);
    if (at > kGemHorizon) continue;
    const float x = Mathf::Clamp(g.position.x, -kLaneLimit, kLaneLimit);
    bool joined = false;
    for (GemRun& run : gemRuns_) {
      if (Mathf::Abs(run.x - x) > kRowAcross || at < run.start - kRowGap || at > run.end + kRowGap) continue;
      run.start = Mathf::Min(run.start, at);
      run.end = Mathf::Max(run.end, at);
      ++run.count;
      joined = true;
      break;
    }
    if (!joined && gemRuns_.size() < kMostGates) gemRuns_.push_back({at, at, x, 1});
  }
}

float StraightDriver::Room(const Gate& gate, float lane) const {
  float room = Mathf::Infinity;
  for (int b = gate.firstBand; b < gate.firstBand + gate.bandCount; ++b) {
    room = Mathf::Min(room, Mathf::Max(bandFrom_[static_cast<std::size_t>(b)] - clearance_ - lane,
                                       lane - bandTo_[static_cast<std::size_t>(b)] - clearance_));
  }
  return room;
}

void StraightDriver::Plan() {
  for (int g = static_cast<int>(gates_.size()) - 1; g >= 0; --g) {
    const Gate& gate = gates_[static_cast<std::size_t>(g)];
    std::array<float, kLanes>& cost = costs_[static_cast<std::size_t>(g)];
    RunsOnward(g + 1, gate.end);
    for (int i = 0; i < kLanes; ++i) {
      const float room = Room(gate, LaneAt(i));
      float ignored = 0.0f;
      cost[static_cast<std::size_t>(i)] = room <= 0.0f ? Mathf::Infinity
                                                       : kEdgeCost * Mathf::Max(0.0f, kEdgeRoom - room) +
                                                             Onward(g + 1, LaneAt(i), gate.end, ignored);
    }
    // The places a plan can go through, cheapest first, and among equals the first.
    Order& order = orders_[static_cast<std::size_t>(g)];
    order.count = 0;
    for (int i = 0; i < kLanes; ++i) {
      if (cost[static_cast<std::size_t>(i)] < Mathf::Infinity) order.lanes[order.count++] = i;
    }
    std::sort(order.lanes.begin(), order.lanes.begin() + order.count, [&](int a, int b) {
      const float ca = cost[static_cast<std::size_t>(a)], cb = cost[static_cast<std::size_t>(b)];
      return ca != cb ? ca < cb : a < b;
    });
  }
}

float StraightDriver::Arrive(int g, float x, float reach, float& place) const {
  place = 0.0f;
  if (g >= static_cast<int>(gates_.size())) return kMiddleCost * Mathf::Abs(x);
  const std::array<float, kLanes>& next = costs_[static_cast<std::size_t>(g)];
  const Order& order = orders_[static_cast<std::size_t>(g)];
  // The least of next + way over the places within reach, the first of equals. A place that
  // costs more at the gate than the best found costs more with its way; so do all after it.
  float best = Mathf::Infinity;
  int bestLane = kLanes;
  for (int k = 0; k < order.count; ++k) {
    const int j = order.lanes[static_cast<std::size_t>(k)];
    const float atGate = next[static_cast<std::size_t>(j)];
    if (atGate > best) break;
    const float way = Mathf::Abs(LaneAt(j) - x);
    if (!(way <= reach)) continue;
    const float cost = atGate + kMoveCost * way;
    if (cost < best || (cost == best && j < bestLane)) {
      best = cost;
      bestLane = j;
    }
  }
  if (bestLane < kLanes) place = LaneAt(bestLane);
  return best;
}

void StraightDriver::RunsOnward(int g, float from) {
  const float until = g >= static_cast<int>(gates_.size()) ? Mathf::Infinity : gates_[static_cast<std::size_t>(g)].start;
  runsOnward_.clear();
  for (const GemRun& run : gemRuns_) {
    float place = 0.0f;
    const bool between = !(run.start < from || run.end > until);
    runsOnward_.push_back(between ? Arrive(g, run.x, Reach(until - run.end), place) : Mathf::Infinity);
  }
}

float StraightDriver::Onward(int g, float lane, float from, float& firstTarget) const {
  const bool open = g >= static_cast<int>(gates_.size());
  const float until = open ? Mathf::Infinity : gates_[static_cast<std::size_t>(g)].start;
  float best = Arrive(g, lane, Reach(until - from), firstTarget);
  for (std::size_t r = 0; r < gemRuns_.size(); ++r) {
    const GemRun& run = gemRuns_[r];
    if (run.start < from || run.end > until) continue;
    const float way = Mathf::Abs(run.x - lane);
    if (way > Reach(run.start - from)) continue;
    const float cost = kMoveCost * way - kGemReward * static_cast<float>(run.count) + runsOnward_[r];
    if (cost < best) {
      best = cost;
      firstTarget = run.x;
    }
  }
  return best;
}

float StraightDriver::ChooseLane(float x, float speed, bool ramObstacles) {
  const float rear = -layout::kVehicleSize.z * 0.5f - 0.5f;
  const float horizon = 60.0f + Mathf::Max(speed, 20.0f) * 3.0f;
  // The road's speed and how fast it changes, from the frame before.
  const float dt = world_.time().deltaTime();
  if (dt > 0.0f && lastSpeed_ > 0.0f) accel_ = Mathf::Lerp(accel_, (speed - lastSpeed_) / dt, 0.5f);
  lastSpeed_ = speed;
  speed_ = speed;
  if (const CasualGameManager* manager = scene_.manager) {
    baseSpeed_ = manager->baseSpeed;
    topSpeed_ = manager->baseSpeed + Mathf::Max(manager->speedUpAmount, -manager->slowDownAmount);
  }
  traffic_.Refresh();
  ahead_.clear();
  for (const Obstacle& o : view_.Obstacles()) {
    if (o.farZ >= rear && o.nearZ <= horizon) ahead_.push_back(o);
  }
  if (ramObstacles) {
    // The obstacles come nearest first.
    if (ahead_.empty()) return 0.0f;
    return Mathf::Clamp((ahead_.front().left + ahead_.front().right) * 0.5f, -kLaneLimit, kLaneLimit);
  }
  AddCars();
  std::sort(ahead_.begin(), ahead_.end(), [](const Obstacle& a, const Obstacle& b) {
    return a.nearZ != b.nearZ ? a.nearZ < b.nearZ : a.left < b.left;
  });
  BuildGates();

  // From the last gate back to the first, the least a plan from each place there costs; then
  // from here, where the cheapest plan leads first. Failing that, the same with less room kept.
  float target = 0.0f;
  for (const float clearance : {kClearance, kTightClearance}) {
    clearance_ = clearance;
    Plan();
    RunsOnward(0, 0.0f);
    if (Onward(0, x, 0.0f, target) < Mathf::Infinity) return target;
  }
  if (gates_.empty()) return 0.0f;
  // No plan gets through: the nearest place clear of the first gate, or the one with the most room.
  const Gate& gate = gates_.front();
  float nearest = x, nearestWay = Mathf::Infinity, roomiest = x, mostRoom = -Mathf::Infinity;
  for (int i = 0; i < kLanes; ++i) {
    const float lane = LaneAt(i);
    const float room = Room(gate, lane);
    if (room > 0.0f && Mathf::Abs(lane - x) < nearestWay) {
      nearestWay = Mathf::Abs(lane - x);
      nearest = lane;
    }
    if (room > mostRoom) {
      mostRoom = room;
      roomiest = lane;
    }
  }
  return nearestWay < Mathf::Infinity ? nearest : roomiest;
}

float StraightDriver::Swipe(bool ramObstacles) {
  const SwipeController* vehicle = scene_.swipeVehicle;
  const TileController* road = scene_.straightRoad;
  if (!vehicle || !road || vehicle->crashed || vehicle->screenMin <= 0.0f || vehicle->lateralPixelsScale <= 0.0f) {
    return 0.0f;
  }
  const float x = vehicle->transform()->position().x;
  const float lane = ChooseLane(x, road->runSpeed, ramObstacles);

  // Each frame the vehicle moves by its smoothed step times frameTime x followRate, and a
  // drag of d units pulls the step toward d by the smoothing factor. The thumb sets the step
  // it wants: one that closes the distance in kSettleFrames, no faster than kMostPace.
  const float frameTime = world_.time().deltaTime() > 0.0f ? world_.time().deltaTime() : 1.0f / 60.0f;
  const float follow = frameTime * vehicle->followRate;
  if (follow <= 0.0f) return 0.0f;
  const float clock = world_.time().time() + frameTime;
  const float smoothing = Mathf::Clamp(vehicle->smoothingPerSecond * clock, 1e-3f, 1.0f);
  const float step = vehicle->smoothedLateral;
  const float mostStep = kMostPace * frameTime / follow;
  const float wanted = Mathf::Clamp((lane - x) / (follow * kSettleFrames), -mostStep, mostStep);
  if (Mathf::Abs(wanted - step) < 1e-3f) return 0.0f;
  const float drag = (wanted - step * (1.0f - smoothing)) / smoothing;
  const float most = kMostSwipe * vehicle->screenMin;
  return std::round(Mathf::Clamp(drag * vehicle->screenMin / vehicle->lateralPixelsScale, -most, most));
}

}  // namespace engine
