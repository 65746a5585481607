#include "app/StraightDriver.h"

#include <cmath>
#include <vector>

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
// Room kept between the vehicle's side and an obstacle's reach.
constexpr float kClearance = layout::kVehicleSize.x * 0.5f + 0.7f;
// To cross in front of an obstacle, the seconds that takes: the way at this pace and a slack.
constexpr float kCrossingPace = 12.0f;
constexpr float kCrossingSlack = 0.4f;
// Obstacles closer together than this along the road are passed as one.
constexpr float kGroupGap = 8.0f;
// A swipe of a thumb in one frame, as a share of the screen's short side.
constexpr float kMostSwipe = 0.6f;
// The sideways pace the thumb asks for at most, units per second, and in how many frames it
// means to close the distance to the lane at the pace below that.
constexpr float kMostPace = 30.0f;
constexpr float kSettleFrames = 10.0f;

using Obstacle = StraightRoadView::Obstacle;

bool Blocks(const Obstacle& o, float x) { return x + kClearance > o.left && x - kClearance < o.right; }

bool ClearOf(const std::vector<Obstacle>& group, float x) {
  for (const Obstacle& o : group) {
    if (Blocks(o, x)) return false;
  }
  return true;
}

// Signed room beside the nearest reach of the group: negative inside one.
float RoomAt(const std::vector<Obstacle>& group, float x) {
  float room = Mathf::Infinity;
  for (const Obstacle& o : group)
    room = Mathf::Min(room, Mathf::Max(o.left - kClearance - x, x - o.right - kClearance));
  return room;
}

}  // namespace

StraightDriver::StraightDriver(World& world, const GameScene& scene) : world_(world), scene_(scene), view_(scene) {}

float StraightDriver::ChooseLane(float x, float speed, bool ramObstacles) {
  // The next obstacles not yet behind the vehicle, grouped where they stand close together.
  const float rear = -layout::kVehicleSize.z * 0.5f - 0.5f;
  const float horizon = 60.0f + Mathf::Max(speed, 20.0f) * 3.0f;
  std::vector<std::vector<Obstacle>> groups;
  for (const Obstacle& o : view_.Obstacles()) {
    if (o.farZ < rear || o.nearZ > horizon) continue;
    if (!groups.empty() && o.nearZ <= groups.back().back().farZ + kGroupGap) {
      groups.back().push_back(o);
    } else {
      groups.push_back({o});
    }
  }
  if (groups.empty()) {
    committedTo_ = nullptr;
    // The middle leaves the most room for what comes next.
    return 0.0f;
  }
  const std::vector<Obstacle>& next = groups.front();
  if (ramObstacles) {
    return Mathf::Clamp((next.front().left + next.front().right) * 0.5f, -kLaneLimit, kLaneLimit);
  }
  // A lane once chosen for an obstacle and the one after is kept until they change, unless it closes.
  const GameObject* following = groups.size() > 1 ? groups[1].front().object : nullptr;
  if (committedTo_ == next.front().object && committedAfter_ == following && ClearOf(next, committedLane_)) {
    return committedLane_;
  }

  // Of the places clear of this group, the nearest, and better one clear of the next groups
  // too; but none on the far side of this group's reach unless there is time to cross it.
  const float front = layout::kVehicleSize.z * 0.5f;
  const float arrival = (next.front().nearZ - front) / Mathf::Max(speed, 1.0f);
  float best = x, bestCost = Mathf::Infinity;
  float nearest = x, nearestDistance = Mathf::Infinity;
  float roomiest = x, mostRoom = -Mathf::Infinity;
  for (float lane = -kLaneLimit; lane <= kLaneLimit + 1e-3f; lane += 0.25f) {
    const float room = RoomAt(next, lane);
    if (room > mostRoom) {
      mostRoom = room;
      roomiest = lane;
    }
    if (room < 0.0f) continue;
    const float distance = Mathf::Abs(lane - x);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = lane;
    }
    bool crosses = false;
    for (float between = Mathf::Min(x, lane); between < Mathf::Max(x, lane) && !crosses; between += 0.25f) {
      crosses = RoomAt(next, between) < 0.0f;
    }
    if (crosses && arrival < distance / kCrossingPace + kCrossingSlack) continue;
    float cost = distance;
    if (groups.size() > 1 && !ClearOf(groups[1], lane)) cost += 8.0f;
    if (groups.size() > 2 && !ClearOf(groups[2], lane)) cost += 4.0f;
    if (cost < bestCost) {
      bestCost = cost;
      best = lane;
    }
  }
  if (bestCost == Mathf::Infinity) best = nearestDistance < Mathf::Infinity ? nearest : roomiest;
  committedTo_ = next.front().object;
  committedAfter_ = following;
  committedLane_ = best;
  return committedLane_;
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
