#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class GameObject;
class TurnTileScript;
struct GameScene;

// The road as the scripted player sees it: the centre line through the start tile and the
// live tiles in the order they chain, read from the road pieces of each tile's shown shape,
// and the obstacles standing on it, each as the stretch of road and the band across it that
// it can reach. Rebuilt only when the tiles on the road change.
class RoadView {
 public:
  explicit RoadView(const GameScene& scene);

  // Re-reads the road when a tile came or went.
  void Refresh();

  // Where a position lies against the centre line: the distance along it, the signed
  // offset across it (positive to the right) and the line's direction there.
  struct Fix {
    float along = 0.0f;
    float across = 0.0f;
    Vector3 forward{0.0f, 0.0f, 1.0f};
  };
  Fix Locate(Vector3 position) const;
  // The segments of the line between two distances along it.
  struct Span {
    int first = 0, last = 0;
  };
  Span SegmentsBetween(float fromAlong, float toAlong) const;
  // What locating one position has worked out, kept while neither the road nor the
  // position changes: its distance to each segment looked at so far, and its last fix.
  struct Memo {
    static constexpr int kSegments = 128;
    long long road = -1;
    Vector3 position;
    float distances[kSegments];  // squared; below 0 when not worked out yet
    Span span;
    int nearest = -1;  // on span
    int fixSegment = -1;
    Fix fix;
  };
  // The fix of a position near the line between two distances along it, searched on the
  // segments between them, leaving the vehicle's fix alone.
  Fix LocateBetween(Vector3 position, Span span, Memo& memo) const;
  // The centre line's point and direction at a distance along it (clamped to its ends).
  Vector3 PointAt(float along) const;
  Vector3 ForwardAt(float along) const;
  bool empty() const { return points_.size() < 2; }

  // An obstacle: the stretch along the road it covers and the band across it that it can
  // reach, its motion included.
  struct Obstacle {
    const GameObject* object = nullptr;
    float from = 0.0f, to = 0.0f;
    float left = 0.0f, right = 0.0f;  // offsets across the road, left < right
    // An obstacle swinging across: at game time t its band is the band above moved by
    // swingAcross x sin(t x swingFrequency); the band above is its place at the centre.
    bool swings = false;
    float swingAcross = 0.0f;
    float swingFrequency = 0.0f;
  };
  // The obstacles on the road now, in road order; valid until the next call.
  const std::vector<Obstacle>& Obstacles() const;

 private:
  void Rebuild();
  void AddPiecesOf(const GameObject& holder);
  void AddStraight(Vector3 from, Vector3 forward, float length);
  void AddPoint(Vector3 point);
  // The live tiles chained from the start tile (or from the tile no other tile leads to),
  // into tiles_.
  void Chain();
  Fix FixOn(int segment, Vector3 p, Vector3* onLine = nullptr) const;
  // The segment in [from, to) closest to p.
  int Nearest(Vector3 p, int from, int to) const;
  float SquaredDistance(Vector3 p, int segment) const;

  const GameScene& scene_;
  std::vector<TurnTileScript*> pool_;
  // What the road was built from: each pooled tile's shown shape, or null for a hidden tile.
  std::vector<const GameObject*> signature_;
  std::vector<const GameObject*> signatureNow_;  // read at every refresh, kept to reuse
  bool startShown_ = false;
  std::vector<const TurnTileScript*> live_;
  mutable std::vector<Obstacle> obstacles_;

  // An obstacle's band is worked out again only when something it is worked out from has
  // changed: its place (the change stamps up its chain), its volumes, its motion, the road.
  struct Inputs {
    static constexpr int kChain = 8, kParts = 8, kBoxes = 4;
    const GameObject* object;
    int first, last;
    long long road;
    int chainLength;
    const void* chain[kChain];
    std::uint32_t versions[kChain];
    int boxCount;
    Vector3 boxCenter[kBoxes], boxSize[kBoxes];
    int motionType, oscillating, useFixedStep;
    float distance, frequency;
    Vector3 startLocalPosition, oscillationCenter;
  };
  // What an obstacle's object holds, found once per object: its components as they were,
  // and among them the volumes and the motion.
  struct Parts {
    const GameObject* object = nullptr;
    int count = -1;
    const void* components[Inputs::kParts] = {};
    const void* boxes[Inputs::kBoxes] = {};
    int boxCount = 0;
    const void* motion = nullptr;
  };
  struct Cached {
    bool valid = false;
    bool found = false;
    Inputs inputs;
    Obstacle obstacle;
    Parts parts;
  };
  bool Read(const GameObject& object, Parts& parts, Inputs& inputs) const;
  // One per pooled tile, by its place in pool_: a tile keeps its entry, and the parts found
  // on its obstacle, while the road around it is rebuilt.
  mutable std::vector<Cached> cached_;
  long long rebuilds_ = 0;

  std::vector<const TurnTileScript*> tiles_;
  std::vector<int> tileSlots_;  // each chained tile's place in pool_
  std::vector<Vector3> tilePlaces_;
  std::vector<std::pair<int, int>> tileSegments_;  // each tile's segments, first to last
  std::vector<Vector3> points_;  // on the ground, y = 0
  std::vector<float> along_;     // distance along the line at each point

  // The segment of the last fix; -1 after a rebuild, when the search starts again from the
  // point where the last fix was.
  mutable int lastSegment_ = -1;
  mutable Vector3 lastPoint_;
  mutable bool hasLastPoint_ = false;
};

}  // namespace engine
