/*
 * Turns the road tiles now laid in the scene into one centre line on the ground and answers
 * questions about it: where a position lies along and across the road, and which band an obstacle
 * can take up. Refresh rebuilds the line only when the tiles have changed: Chain puts them in
 * driving order, and Rebuild fills points_ and, in step with it, along_, the distance from the
 * line's start. The queries search these two arrays, so Refresh has to come first. rebuilds_
 * counts the rebuilds, which is how memos and cached bands notice a new road.
 */
#include "app/RoadView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "game/CasualGameManager.h"
#include "hazards/NewDynamicObstacle.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "scenes/common/GameSceneLayout.h"
#include "track/TurnTileController.h"
#include "track/TurnTileScript.h"

namespace engine {

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
// Forward (0, 0, 1) gives (1, 0, 0), so values across the road are positive to the right.
Vector3 RightOf(Vector3 forward) { return {forward.z, 0.0f, -forward.x}; }
// Height is ignored, and the tolerance absorbs rounding where one tile's exit meets the next tile.
bool SamePlace(Vector3 a, Vector3 b) { return (Flat(a) - Flat(b)).magnitude() < 0.01f; }

// The closest point of a segment to p, as a fraction of the segment.
float Project(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float length2 = Vector3::Dot(ab, ab);
  // The clamp maps a point past either end to that end; a segment without length gives 0 instead
  // of a division by zero.
  return length2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / length2) : 0.0f;
}

}  // namespace

RoadView::RoadView(const GameScene& scene) : scene_(scene) {}

void RoadView::Refresh() {
  // The pool is collected once and then kept, since the road reuses its tiles. Its order must not
  // change: tileSlots_ and cached_ are indexed by it.
  if (pool_.empty()) {
    // The road's copies exist from the controller's creation, at the first run begin.
    if (!scene_.road || !scene_.manager) return;
    // The controller lays its copies as roots: those are looked at first, the whole scene
    // (thousands of objects) only when no root holds a tile.
    World& world = scene_.manager->world();
    for (const Transform* root : world.roots()) {
      TurnTileScript* tile = root->gameObject()->GetComponent<TurnTileScript>();
      if (tile && tile->gameObject() != scene_.tileTemplate) pool_.push_back(tile);
    }
    if (pool_.empty()) {
      for (TurnTileScript* tile : world.FindObjectsOfType<TurnTileScript>(true)) {
        if (tile->gameObject() != scene_.tileTemplate) pool_.push_back(tile);
      }
    }
    if (pool_.empty()) return;
  }
  // A tile goes back and is laid again at the far end in one frame: its place tells.
  std::vector<const GameObject*>& signature = signatureNow_;
  signature.clear();
  for (const TurnTileScript* tile : pool_) {
    const bool live = tile->gameObject()->activeInHierarchy();
    const GameObject* shape = live ? tile->activeBackground.get() : nullptr;
    // One entry per pool tile: null when it is not in use, its shown shape when it has one, else
    // the tile object. A tile that only changes its shape therefore also triggers a rebuild.
    signature.push_back(live ? (shape && shape->activeSelf() ? shape : tile->gameObject()) : nullptr);
  }
  const bool startShown = scene_.startTile && scene_.startTile->activeInHierarchy();
  // With no points yet, this counts as changed, so an empty line is tried again on each call.
  bool same = signature == signature_ && startShown == startShown_ && !points_.empty();
  for (std::size_t i = 0; same && i < tiles_.size(); ++i) {
    same = SamePlace(tiles_[i]->transform()->position(), tilePlaces_[i]);
  }
  if (same) return;
  // Swapping keeps the storage of both lists, so later frames can fill them without allocating.
  signature_.swap(signature);
  startShown_ = startShown;
  Rebuild();
}

void RoadView::Chain() {
  std::vector<const TurnTileScript*>& live = live_;
  std::vector<const TurnTileScript*>& chain = tiles_;
  live.clear();
  chain.clear();
  tileSlots_.clear();
  for (const TurnTileScript* tile : pool_) {
    // A tile without an exit point is left out, as the search for its follower reads that point.
    if (tile->gameObject()->activeInHierarchy() && tile->exitPoint) live.push_back(tile);
  }
  if (live.empty()) return;
  auto tileAt = [&](Vector3 place) -> const TurnTileScript* {
    for (const TurnTileScript* tile : live) {
      if (SamePlace(tile->transform()->position(), place)) return tile;
    }
    return nullptr;
  };
  const TurnTileScript* first = nullptr;
  // While the start tile is shown, its first child marks where the first road tile lies.
  if (startShown_ && scene_.startTile->transform()->childCount() > 0) {
    first = tileAt(scene_.startTile->transform()->GetChild(0)->position());
  }
  if (!first) {
    // Otherwise the road begins at the tile that no other tile's exit leads to. If the tiles form
    // a closed loop there is none, and the chain stays empty.
    for (const TurnTileScript* tile : live) {
      bool follows = false;
      for (const TurnTileScript* other : live) {
        follows = follows || (other != tile && SamePlace(other->exitPoint->position(), tile->transform()->position()));
      }
      if (!follows) {
        first = tile;
        break;
      }
    }
  }
  // Follows the exits from tile to tile. The size limit stops the walk if the exits lead back to a
  // tile already in the chain.
  for (const TurnTileScript* tile = first; tile && chain.size() < live.size(); tile = tileAt(tile->exitPoint->position())) {
    chain.push_back(tile);
    // The pool slot stays with the tile while its place in the chain shifts, so Obstacles finds
    // the right cache entry by it.
    tileSlots_.push_back(static_cast<int>(std::find(pool_.begin(), pool_.end(), tile) - pool_.begin()));
  }
}

void RoadView::Rebuild() {
  points_.clear();
  along_.clear();
  // Chain reads startShown_, which Refresh has to set beforehand.
  Chain();
  tilePlaces_.clear();
  tileSegments_.clear();
  ++rebuilds_;
  if (startShown_) AddPiecesOf(*scene_.startTile);
  for (const TurnTileScript* tile : tiles_) {
    tilePlaces_.push_back(tile->transform()->position());
    // The tile's segments start at the last point already there, so a gap before the tile belongs
    // to it. With 5 points so far and one new one, the range is {4, 5}: segment 4 alone, as the
    // end is not included.
    const int firstSegment = std::max<int>(0, static_cast<int>(points_.size()) - 1);
    const GameObject* shape = tile->activeBackground.get();
    if (shape && shape->activeSelf()) {
      AddPiecesOf(*shape);
    } else {
      // A tile without a shape (the finish and beyond): straight on.
      const Transform* t = tile->transform();
      AddStraight(t->position(), Flat(t->forward()).normalized(), layout::kTileLength);
    }
    tileSegments_.push_back({firstSegment, static_cast<int>(points_.size()) - 1});
  }
  // Segment numbers from the old line mean nothing now; Locate finds its segment again from
  // lastPoint_, which is a place and stays usable.
  lastSegment_ = -1;
}

void RoadView::AddPiecesOf(const GameObject& holder) {
  for (const Transform* child : holder.transform()->children()) {
    // Only children whose name begins with "Road" count. They are taken in child order, which must
    // be the driving order.
    if (std::string_view(child->name()).rfind("Road", 0) != 0) continue;
    // A road piece is a unit box scaled to the piece: its scale is its length.
    const Vector3 forward = Flat(child->forward()).normalized();
    // A piece centred at z = 10 with scale 8 runs from 6 to 14.
    const float half = child->lossyScale().z * 0.5f;
    AddPoint(Flat(child->position()) - forward * half);
    AddPoint(Flat(child->position()) + forward * half);
  }
}

void RoadView::AddStraight(Vector3 from, Vector3 forward, float length) {
  AddPoint(Flat(from));
  AddPoint(Flat(from) + forward * length);
}

void RoadView::AddPoint(Vector3 point) {
  if (!points_.empty()) {
    const float step = (point - points_.back()).magnitude();
    // Pieces that meet share one point. This also keeps segments without length out of the line,
    // which PointAt relies on when it divides by a segment's length.
    if (step < 0.01f) return;
    along_.push_back(along_.back() + step);
  } else {
    along_.push_back(0.0f);
  }
  points_.push_back(point);
}

// Although const, this remembers the last segment and point, so the answer depends on the call
// before. It suits one vehicle followed from frame to frame; LocateBetween keeps no such state in
// the view.
RoadView::Fix RoadView::Locate(Vector3 position) const {
  if (empty()) return Fix{};
  const Vector3 p = Flat(position);
  const int segments = static_cast<int>(points_.size()) - 1;
  // A vehicle put back at a start or a tile start is searched for on the whole line.
  constexpr float kJump = 20.0f;
  const bool jumped = !hasLastPoint_ || (p - lastPoint_).magnitude() > kJump;
  // After a rebuild the segment is unknown but the vehicle has not jumped, so its last point is
  // looked up on the new line and the narrow search below can go on from there.
  if (lastSegment_ < 0 && !jumped) lastSegment_ = Nearest(lastPoint_, 0, segments);
  int best = 0;
  // From segment 10 this searches 8 to 17: a little behind, more ahead.
  if (lastSegment_ >= 0 && !jumped) {
    // Near the last fix only: the road may cross itself further on.
    best = Nearest(p, std::max(0, lastSegment_ - 2), std::min(segments, lastSegment_ + 8));
  } else {
    best = Nearest(p, 0, segments);
  }
  lastSegment_ = best;
  // Stores the point on the centre line, not the position itself, so the next jump is measured
  // from the line.
  const Fix fix = FixOn(best, p, &lastPoint_);
  hasLastPoint_ = true;
  return fix;
}

RoadView::Fix RoadView::FixOn(int segment, Vector3 p, Vector3* onLine) const {
  const Vector3 a = points_[static_cast<std::size_t>(segment)], b = points_[static_cast<std::size_t>(segment) + 1];
  const float t = Project(a, b, p);
  const Vector3 on = a + (b - a) * t;
  Fix fix;
  fix.forward = (b - a).normalized();
  fix.along = along_[static_cast<std::size_t>(segment)] + (b - a).magnitude() * t;
  // On a segment from (0, 0, 0) to (0, 0, 10), the position (2, 0, 4) gives t = 0.4, 4 units along
  // the segment and 2 across, to the right.
  fix.across = Vector3::Dot(p - on, RightOf(fix.forward));
  if (onLine) *onLine = on;
  return fix;
}

RoadView::Span RoadView::SegmentsBetween(float fromAlong, float toAlong) const {
  if (empty()) return Span{};
  const int segments = static_cast<int>(points_.size()) - 1;
  const auto index = [&](auto at) { return static_cast<int>(at - along_.begin()); };
  // With points at 0, 10, 20 and 30, the range 12 to 18 gives {1, 3}: the segment holding it and
  // one more. The end is not included, and the clamps leave at least one segment even for a range
  // off the road.
  const int first = std::clamp(index(std::upper_bound(along_.begin(), along_.end(), fromAlong)) - 1, 0, segments - 1);
  const int last = std::clamp(index(std::lower_bound(along_.begin(), along_.end(), toAlong)) + 1, first + 1, segments);
  return Span{first, last};
}

RoadView::Fix RoadView::LocateBetween(Vector3 position, Span span, Memo& memo) const {
  if (empty()) return Fix{};
  const Vector3 p = Flat(position);
  const int segments = static_cast<int>(points_.size()) - 1;
  // A line longer than the memo's table is searched directly, without the memo.
  if (segments > Memo::kSegments) return FixOn(Nearest(p, span.first, span.last), p);
  // The memo holds for one position on one build of the road; a change in either starts it afresh.
  if (memo.road != rebuilds_ || std::memcmp(&memo.position, &position, sizeof position) != 0) {
    memo.road = rebuilds_;
    memo.position = position;
    // A squared distance is never negative, so -1 marks one not worked out yet.
    std::fill(memo.distances, memo.distances + segments, -1.0f);
    memo.nearest = -1;
    memo.fixSegment = -1;
  }
  // Asking again with another span only works out the segments not measured before; the same span
  // reuses the answer itself.
  if (memo.nearest < 0 || memo.span.first != span.first || memo.span.last != span.last) {
    // Nearest, on the distances already worked out.
    int best = span.first;
    float bestDistance = Mathf::Infinity;
    for (int i = span.first; i < span.last; ++i) {
      float& d = memo.distances[i];
      if (d < 0.0f) d = SquaredDistance(p, i);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    memo.span = span;
    memo.nearest = best;
  }
  const int best = memo.nearest;
  if (memo.fixSegment != best) {
    memo.fixSegment = best;
    memo.fix = FixOn(best, p);
  }
  return memo.fix;
}

float RoadView::SquaredDistance(Vector3 p, int segment) const {
  const Vector3 a = points_[static_cast<std::size_t>(segment)], b = points_[static_cast<std::size_t>(segment) + 1];
  const Vector3 on = a + (b - a) * Project(a, b, p);
  return (p - on).sqrMagnitude();
}

// The end is not included. Of two equally near segments the earlier wins, and an empty range
// returns from.
int RoadView::Nearest(Vector3 p, int from, int to) const {
  int best = from;
  float bestDistance = Mathf::Infinity;
  for (int i = from; i < to; ++i) {
    const float d = SquaredDistance(p, i);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

Vector3 RoadView::PointAt(float along) const {
  if (empty()) return Vector3::zero();
  const auto it = std::upper_bound(along_.begin(), along_.end(), along);
  if (it == along_.begin()) return points_.front();
  // Past the end the line goes on straight in its last direction, while before the start it stays
  // at the first point.
  if (it == along_.end()) return points_.back() + ForwardAt(along) * (along - along_.back());
  // With points at 0, 10 and 30, a distance of 15 falls in segment 1, a quarter of the way along
  // it.
  const std::size_t i = static_cast<std::size_t>(it - along_.begin()) - 1;
  const float length = along_[i + 1] - along_[i];
  return points_[i] + (points_[i + 1] - points_[i]) * ((along - along_[i]) / length);
}

Vector3 RoadView::ForwardAt(float along) const {
  if (empty()) return Vector3::forward();
  const auto it = std::upper_bound(along_.begin(), along_.end(), along);
  std::size_t i = it == along_.begin() ? 0 : static_cast<std::size_t>(it - along_.begin()) - 1;
  // At or past the end the index would name the last point, which starts no segment, so the last
  // segment is used.
  i = std::min(i, points_.size() - 2);
  return (points_[i + 1] - points_[i]).normalized();
}

// Fills what the band is worked out from; false when the object is beyond what a cache
// entry holds (a long chain, many components), and is then worked out every time.
bool RoadView::Read(const GameObject& object, Parts& parts, Inputs& in) const {
  const auto& components = object.components();
  if (components.size() > static_cast<std::size_t>(Inputs::kParts)) {
    parts = Parts{};
    return false;
  }
  bool same = parts.object == &object && parts.count == static_cast<int>(components.size());
  // The casts below run only when the object's component list has changed; otherwise the sorted
  // parts from last time still hold.
  for (std::size_t i = 0; same && i < components.size(); ++i) same = parts.components[i] == components[i].get();
  if (!same) {
    parts = Parts{};
    parts.object = &object;
    parts.count = static_cast<int>(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
      const Component* c = components[i].get();
      parts.components[i] = c;
      if (dynamic_cast<const BoxCollider*>(c)) {
        if (parts.boxCount == Inputs::kBoxes) {
          parts = Parts{};
          return false;
        }
        parts.boxes[parts.boxCount++] = c;
      }
      if (!parts.motion && dynamic_cast<const NewDynamicObstacle*>(c)) parts.motion = c;
    }
  }
  in.chainLength = 0;
  // A move of a parent moves the obstacle too, so the versions of the whole chain up to the root
  // are part of the key.
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    if (in.chainLength == Inputs::kChain) return false;
    in.chain[in.chainLength] = t;
    in.versions[in.chainLength++] = t->version();
  }
  in.boxCount = parts.boxCount;
  for (int i = 0; i < parts.boxCount; ++i) {
    const auto* box = static_cast<const BoxCollider*>(parts.boxes[i]);
    in.boxCenter[i] = box->center;
    in.boxSize[i] = box->size;
  }
  // These are the motion fields that Obstacles works with. Another one used there has to be copied
  // here as well, or an old band would be taken for current.
  if (const auto* motion = static_cast<const NewDynamicObstacle*>(parts.motion)) {
    in.motionType = static_cast<int>(motion->obstacleType);
    in.oscillating = motion->oscillating ? 1 : 0;
    in.useFixedStep = motion->useFixedStep ? 1 : 0;
    in.distance = motion->distance;
    in.frequency = motion->oscillationFrequency;
    in.startLocalPosition = motion->startLocalPosition;
    in.oscillationCenter = motion->oscillationCenter;
  }
  return true;
}

// Returns a list that the next call overwrites, so callers must not hold on to it. Obstacles come
// in driving order, as the tiles are walked along the chain.
const std::vector<RoadView::Obstacle>& RoadView::Obstacles() const {
  std::vector<Obstacle>& found = obstacles_;
  found.clear();
  if (cached_.size() < pool_.size()) cached_.resize(pool_.size());
  using Motion = NewDynamicObstacle::MotionType;
  for (std::size_t k = 0; k < tiles_.size(); ++k) {
    const GameObject* object = tiles_[k]->activeObstacle.get();
    if (!object || !object->activeInHierarchy()) continue;
    const Transform* t = object->transform();
    const auto [first, last] = tileSegments_[k];
    if (last <= first) continue;

    // Bit for bit the same inputs give the same band: the one worked out last time.
    Cached& cache = cached_[static_cast<std::size_t>(tileSlots_[k])];
    Inputs in;
    // The comparison is byte by byte, so padding and unused array slots must be zero as well, or
    // equal inputs could look different.
    std::memset(static_cast<void*>(&in), 0, sizeof in);
    in.object = object;
    in.first = first;
    in.last = last;
    in.road = rebuilds_;
    const bool cacheable = Read(*object, cache.parts, in);
    if (cacheable && cache.valid && std::memcmp(&in, &cache.inputs, sizeof in) == 0) {
      // A remembered result can also be that there is no band, which is skipped just as quickly.
      if (cache.found) found.push_back(cache.obstacle);
      continue;
    }
    cache.valid = false;
    if (cacheable) {
      cache.inputs = in;
      cache.valid = true;
      // Set before the work, so that leaving early for want of a box is itself remembered as the
      // result.
      cache.found = false;
    }
    // Against the centre line of the obstacle's own tile.
    const Vector3 centre = Flat(t->position());
    const int segment = Nearest(centre, first, last);
    const Vector3 a = points_[static_cast<std::size_t>(segment)], b = points_[static_cast<std::size_t>(segment) + 1];
    const float u = Project(a, b, centre);
    const Vector3 on = a + (b - a) * u;
    const Vector3 forward = (b - a).normalized();
    const Vector3 right = RightOf(forward);
    const float along = along_[static_cast<std::size_t>(segment)] + (b - a).magnitude() * u;

    // The bounds start inside out, so the first corner sets them all; without a box from stays
    // above to, and the obstacle is dropped below.
    Obstacle o{object, Mathf::Infinity, -Mathf::Infinity, Mathf::Infinity, -Mathf::Infinity};
    float radius = 0.0f;
    auto addBox = [&](const BoxCollider* box) {
      for (const float x : {-0.5f, 0.5f}) {
        for (const float z : {-0.5f, 0.5f}) {
          // Only the four ground corners matter: a box of size 2 by 4 around the origin gives x =
          // -1 and 1 with z = -2 and 2, before the transform is applied.
          const Vector3 corner = Flat(t->TransformPoint(box->center + Vector3(box->size.x * x, 0.0f, box->size.z * z)));
          o.from = Mathf::Min(o.from, along + Vector3::Dot(corner - on, forward));
          o.to = Mathf::Max(o.to, along + Vector3::Dot(corner - on, forward));
          o.left = Mathf::Min(o.left, Vector3::Dot(corner - on, right));
          o.right = Mathf::Max(o.right, Vector3::Dot(corner - on, right));
          radius = Mathf::Max(radius, (corner - centre).magnitude());
        }
      }
    };
    if (cacheable) {
      for (int i = 0; i < cache.parts.boxCount; ++i) addBox(static_cast<const BoxCollider*>(cache.parts.boxes[i]));
    } else {
      for (const auto& component : object->components()) {
        if (const auto* box = dynamic_cast<const BoxCollider*>(component.get())) addBox(box);
      }
    }
    if (!(o.from <= o.to)) continue;

    // Widen the band by where the obstacle's motion can take it.
    const auto* motion = cacheable ? static_cast<const NewDynamicObstacle*>(cache.parts.motion)
                                   : object->GetComponent<NewDynamicObstacle>();
    if (motion) {
      // The motion runs along the obstacle's own right axis, so this is negative when the obstacle
      // faces against the road: a distance of 3 then becomes -3.
      const float sideways = Vector3::Dot(Flat(t->right()), right) * motion->distance;
      const float here = Vector3::Dot(centre - on, right);
      auto shift = [&](float by) {
        o.left += by;
        o.right += by;
      };
      switch (motion->obstacleType) {
        case Motion::MovingRight:
        case Motion::MovingLeft: {
          const Vector3 startPlace = t->parent() ? t->parent()->TransformPoint(motion->startLocalPosition) : centre;
          // The box was measured where the obstacle is now, so the band first goes back to its
          // starting place. Started at -2 and now at 1, a band of 0 to 2 becomes -3 to -1, and a
          // slide of 3 to the right widens it to -3 to 2.
          shift(Vector3::Dot(Flat(startPlace) - on, right) - here);
          const float slide = motion->obstacleType == Motion::MovingRight ? sideways : -sideways;
          o.left = Mathf::Min(o.left, o.left + slide);
          o.right = Mathf::Max(o.right, o.right + slide);
          break;
        }
        case Motion::ConstantMovement: {
          if (motion->oscillating) shift(Vector3::Dot(Flat(motion->oscillationCenter) - on, right) - here);
          // Here the band stays at the middle of the swing, and its reach and frequency are passed
          // on beside it. With a fixed step the band covers the full reach instead: -1 to 1 with a
          // distance of 3 becomes -4 to 4.
          if (motion->oscillating && !motion->useFixedStep) {
            o.swings = true;
            o.swingAcross = sideways;
            o.swingFrequency = motion->oscillationFrequency;
          } else {
            o.left -= Mathf::Abs(sideways);
            o.right += Mathf::Abs(sideways);
          }
          break;
        }
        case Motion::ConstantRotation:
          // Turning sweeps the furthest corner round in a circle, so its distance from the centre
          // is the reach on every side, whatever the angle now.
          o.left = here - radius;
          o.right = here + radius;
          o.from = Mathf::Min(o.from, along - radius);
          o.to = Mathf::Max(o.to, along + radius);
          break;
        case Motion::Static:
        case Motion::PoppingUp:
          break;
      }
    }
    found.push_back(o);
    if (cacheable) {
      cache.found = true;
      cache.obstacle = o;
    }
  }
  return found;
}

}  // namespace engine
