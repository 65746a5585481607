#include "scenes/road/RoadPieces.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hazards/NewDynamicObstacle.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneObjects.h"
#include "track/PushTileActivator.h"
#include "track/TurnTileController.h"
#include "track/TurnTileScript.h"

namespace engine {

using namespace layout;

namespace {

// One straight piece of a road's centre line.
struct RoadPiece {
  float length;
  float heading;  // degrees, from the holder's forward
};


constexpr int kTurnAngle = 45;

// Every shape is kTileLength long and turns by `turn` in kTurnSteps equal steps between a
// straight entry, which holds the tile start and push volumes, and a straight exit, which
// holds the tile end volume and meets the next tile's entry without a kink.
constexpr float kEntryLength = 13.0f;
constexpr float kExitLength = 9.0f;
constexpr int kTurnSteps = 6;
constexpr float kTurnPieceLength = (kTileLength - kEntryLength - kExitLength) / (kTurnSteps - 1);
static_assert(kExitLength >= kVolumeDepth, "the tile end volume must fit on the straight exit");
// The straight shape's boost volume, past the reach of any obstacle on the anchor halfway.
constexpr float kBoostAt = kTileLength * 0.5f + 12.0f;
static_assert(kBoostAt + kVolumeDepth * 0.5f < kTileLength - kVolumeDepth, "the boost volume must end before the tile end");

std::vector<RoadPiece> ShapePieces(float turn) {
  if (turn == 0.0f) return {{kTileLength, 0.0f}};
  std::vector<RoadPiece> pieces{{kEntryLength, 0.0f}};
  for (int step = 1; step < kTurnSteps; ++step) {
    pieces.push_back({kTurnPieceLength, turn * static_cast<float>(step) / static_cast<float>(kTurnSteps)});
  }
  pieces.push_back({kExitLength, turn});
  return pieces;
}

Vector3 Along(float heading) { return Quaternion::Euler(0.0f, heading, 0.0f) * Vector3::forward(); }

class RoadBuilder {
 public:
  RoadBuilder(World& world, const RoadMaterials& materials) : world_(world), materials_(materials) {}

  GameObject* BuildTileTemplate(const TileVariants& variants);
  GameObject* BuildStartTile();

 private:
  GameObject* Object(const std::string& name, GameObject* parent, bool active = true) {
    return MakeObject(world_, name, parent, active);
  }
  GameObject* Object(const std::string& name, GameObject* parent, Vector3 localPosition) {
    return MakeObject(world_, name, parent, localPosition);
  }
  template <class T>
  static T* With(GameObject* object) {
    return object->AddComponent<T>();
  }
  GameObject* BuildShape(GameObject* shapes, int index, float turn);
  void BuildStaticObstacles(GameObject* group, int count);
  void BuildMovingObstacles(GameObject* group, int count);
  // Lays the pieces from `from` (in the holder's space) and returns where the last one ends.
  Vector3 LayPieces(GameObject* holder, const std::vector<RoadPiece>& pieces, Vector3 from);

  World& world_;
  const RoadMaterials& materials_;
};

// The pieces of a centre line laid from the holder's origin: the road (a unit box scaled to
// the piece, so its scale gives the piece's length), a wall on each side facing the way of
// travel, and beyond each wall an edge volume. Where two pieces meet at an angle the side
// volumes reach past the joint, so no gap opens on the outside of the bend.
Vector3 RoadBuilder::LayPieces(GameObject* holder, const std::vector<RoadPiece>& pieces, Vector3 from) {
  Vector3 at = from;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const RoadPiece& piece = pieces[i];
    const Quaternion rotation = Quaternion::Euler(0.0f, piece.heading, 0.0f);
    const Vector3 forward = Along(piece.heading);
    const Vector3 right = rotation * Vector3::right();
    const Vector3 centre = at + forward * (piece.length * 0.5f);
    const float kinkBefore = i > 0 ? Mathf::Abs(piece.heading - pieces[i - 1].heading) : 0.0f;
    const float kinkAfter = i + 1 < pieces.size() ? Mathf::Abs(pieces[i + 1].heading - piece.heading) : 0.0f;
    // How far a side volume whose outer face lies `outer` from the centre line must reach past a joint.
    auto reach = [](float kink, float outer) { return outer * std::tan(kink * 0.5f * Mathf::Deg2Rad); };

    const std::string n = std::to_string(i);
    GameObject* road = Object("Road" + n, holder, centre + Vector3(0.0f, -0.5f, 0.0f));
    road->transform()->SetLocalRotation(rotation);
    const float roadWidth = 2.0f * (kRoadHalfWidth + kWallThickness);
    road->transform()->SetLocalScale(Vector3(roadWidth, 1.0f, piece.length));
    AddLook(road, Mesh::Box(), materials_.road);
    auto* surface = With<BoxCollider>(road);
    const float before = reach(kinkBefore, roadWidth * 0.5f), after = reach(kinkAfter, roadWidth * 0.5f);
    surface->size = Vector3(1.0f, 1.0f, (piece.length + before + after) / piece.length);
    surface->center = Vector3(0.0f, 0.0f, (after - before) * 0.5f / piece.length);

    const struct {
      const char* name;
      const char* tag;
      float inner;
      float thickness;
    } sides[] = {{"Wall", "Wall", kRoadHalfWidth, kWallThickness},
                 {"Edge", "EdgeCollider", kRoadHalfWidth + kWallThickness, kEdgeThickness}};
    for (const auto& side : sides) {
      const float outer = side.inner + side.thickness;
      const float sideBefore = reach(kinkBefore, outer), sideAfter = reach(kinkAfter, outer);
      const float length = piece.length + sideBefore + sideAfter;
      const Vector3 middle = centre + forward * ((sideAfter - sideBefore) * 0.5f);
      for (const float sign : {-1.0f, 1.0f}) {
        const std::string name = std::string(side.name) + (sign < 0.0f ? "Left" : "Right") + n;
        GameObject* volume = Object(name, holder, middle + right * (sign * (side.inner + side.thickness * 0.5f)));
        // A wall's heading is what a bounced vehicle takes.
        volume->transform()->SetLocalRotation(rotation);
        AddRoadVolume(volume, side.tag, Vector3(side.thickness, kVolumeHeight, length));
        if (side.tag == std::string("Wall")) AddLook(volume, Mesh::Box(), materials_.wall);
      }
    }
    at = at + forward * piece.length;
  }
  return at;
}

// One shape variant: 0 its exit marker, 1 the obstacle anchor on the centre line halfway,
// then its road pieces and side volumes, and last the tile end volume.
GameObject* RoadBuilder::BuildShape(GameObject* shapes, int index, float turn) {
  GameObject* shape = Object("Shape" + std::to_string(index), shapes, false);
  GameObject* exitMarker = Object("End", shape);
  GameObject* anchor = Object("Anchor", shape);
  const std::vector<RoadPiece> pieces = ShapePieces(turn);
  const Vector3 end = LayPieces(shape, pieces, Vector3::zero());
  exitMarker->transform()->SetLocalPosition(end);
  exitMarker->transform()->SetLocalRotation(Quaternion::Euler(0.0f, turn, 0.0f));

  // On the centre line, in a turn at the joint halfway through the bend.
  Vector3 anchorAt = Vector3(0.0f, 0.0f, kTileLength * 0.5f);
  float anchorHeading = 0.0f;
  if (pieces.size() > 1) {
    const std::size_t half = kTurnSteps / 2 + 1;
    anchorAt = Vector3::zero();
    for (std::size_t i = 0; i < half; ++i) anchorAt = anchorAt + Along(pieces[i].heading) * pieces[i].length;
    anchorHeading = (pieces[half - 1].heading + pieces[half].heading) * 0.5f;
  }
  anchor->transform()->SetLocalPosition(anchorAt);
  anchor->transform()->SetLocalRotation(Quaternion::Euler(0.0f, anchorHeading, 0.0f));

  if (turn == 0.0f) {
    // Behind the obstacle, across the whole road: every straight tile speeds the vehicle up.
    AddRoadVolume(Object("Boost", shape, Vector3(0.0f, 0.0f, kBoostAt)), "Accelerate",
                  Vector3(2.0f * kRoadHalfWidth, kVolumeHeight, kVolumeDepth));
  }

  GameObject* tileEnd = Object("TileEnd", shape, end - Along(turn) * (kVolumeDepth * 0.5f));
  tileEnd->transform()->SetLocalRotation(Quaternion::Euler(0.0f, turn, 0.0f));
  AddRoadVolume(tileEnd, "TileEnd", Vector3(2.0f * kRoadHalfWidth, kVolumeHeight, kVolumeDepth));
  return shape;
}

GameObject* RoadBuilder::BuildTileTemplate(const TileVariants& variants) {
  GameObject* tile = Object("TurnBackGround1", nullptr, false);
  auto* script = With<TurnTileScript>(tile);
  script->turnAngle = kTurnAngle;
  // One body for the whole tile: its volumes never pair with each other in the physics.
  auto* body = With<Rigidbody>(tile);
  body->useGravity = false;
  body->SetIsKinematic(true);

  Object("Exit", tile);

  GameObject* shapes = Object("Shapes", tile);
  const float a = static_cast<float>(kTurnAngle);
  const float turns[] = {0.0f, a, -a, 2.0f * a, -2.0f * a};
  for (int i = 0; i < variants.shapes; ++i) BuildShape(shapes, i, turns[i % 5]);
  script->backgroundsRoot = shapes;

  GameObject* statics = Object("StaticObstacles", tile, false);
  BuildStaticObstacles(statics, variants.staticObstacles);
  script->staticObstaclesRoot = statics;
  GameObject* moving = Object("MovingObstacles", tile, false);
  BuildMovingObstacles(moving, variants.movingObstacles);
  script->dynamicObstaclesRoot = moving;

  GameObject* finish = Object("Finish", tile, false);
  const struct {
    const char* name;
    float height;
    std::shared_ptr<Mesh> (*mesh)();
  } parts[] = {{"FinishLine", 0.0f, nullptr},
               {"FinishArch", 6.0f, &Mesh::Box},
               {"FinishFlags", 3.0f, &Mesh::Quad},
               {"FinishHiddenPart", 0.0f, &Mesh::Plane}};
  for (int i = 0; i < variants.finishParts; ++i) {
    const auto& part = parts[i % 4];
    GameObject* object = Object(part.name, finish, Vector3(0.0f, part.height, 20.0f));
    if (part.mesh) {
      AddLook(object, part.mesh(), materials_.prop);
    } else {
      // Wider than any road: the finish tile shows no shape of its own.
      AddRoadVolume(object, "Finish Line", Vector3(40.0f, 6.0f, kVolumeDepth));
    }
  }
  script->finishObject = finish;

  // Entered before the push trigger, with a gap, so the tile is counted first.
  AddRoadVolume(Object("TileStart", tile, Vector3(0.0f, 0.0f, kVolumeDepth * 0.5f)), "TileStart",
         Vector3(2.0f * kRoadHalfWidth, kVolumeHeight, kVolumeDepth));
  GameObject* push = Object("PushTrigger", tile, Vector3(0.0f, 0.0f, kVolumeDepth * 1.5f + 1.0f));
  AddRoadVolume(push, "Untagged", Vector3(2.0f * kRoadHalfWidth, kVolumeHeight, kVolumeDepth));
  With<PushTileActivator>(push);
  return tile;
}

// Three blocks to steer round: in the middle, on the left, on the right (the last only from
// career level 10 and in endless runs).
void RoadBuilder::BuildStaticObstacles(GameObject* group, int count) {
  const struct {
    const char* name;
    float x;
    float width;
  } blocks[] = {{"BarrierMiddle", 0.0f, 4.0f}, {"BarrierLeft", -5.0f, 6.0f}, {"BarrierRight", 5.0f, 6.0f}};
  for (int i = 0; i < count; ++i) {
    const auto& block = blocks[i % 3];
    GameObject* obstacle = Object(block.name, group, Vector3(block.x, 0.0f, 0.0f));
    obstacle->SetActive(false);
    AddRoadVolume(obstacle, "Obstacle", Vector3(block.width, 2.0f, kVolumeDepth));
    AddLook(obstacle, Mesh::Box(), materials_.prop);
  }
}

// Five moving kinds, in the order the obstacle rules pick them: two that slide aside when the
// activator reaches them, one that swings across, one that spins, one that stands.
void RoadBuilder::BuildMovingObstacles(GameObject* group, int count) {
  using Motion = NewDynamicObstacle::MotionType;
  const struct {
    const char* name;
    Motion motion;
    float distance;
    float width;
  } kinds[] = {{"SlideRight", Motion::MovingRight, 4.0f, 3.0f},
               {"SlideLeft", Motion::MovingLeft, 4.0f, 3.0f},
               {"Swinger", Motion::ConstantMovement, 3.5f, 3.0f},
               {"Spinner", Motion::ConstantRotation, 0.0f, 7.0f},
               {"PopUp", Motion::PoppingUp, 0.0f, 4.0f}};
  for (int i = 0; i < count; ++i) {
    const auto& kind = kinds[i % 5];
    GameObject* obstacle = Object(kind.name, group, Vector3::zero());
    obstacle->SetActive(false);
    auto* body = With<Rigidbody>(obstacle);
    body->useGravity = false;
    body->SetIsKinematic(true);
    AddLook(obstacle, Mesh::Box(), materials_.prop);
    if (kind.motion == Motion::ConstantRotation) {
      // A cross: at every angle it is deeper along the road than a step at top speed.
      AddRoadVolume(obstacle, "Obstacle", Vector3(kind.width, 2.0f, 2.0f));
      AddRoadVolume(obstacle, "Obstacle", Vector3(2.0f, 2.0f, kind.width));
    } else {
      AddRoadVolume(obstacle, "Obstacle", Vector3(kind.width, 2.0f, kVolumeDepth));
    }
    auto* motion = With<NewDynamicObstacle>(obstacle);
    motion->obstacleType = kind.motion;
    motion->distance = kind.distance;
    motion->duration = 1.0f;
    motion->oscillationFrequency = 1.5f;
    motion->spinSpeed = kind.motion == Motion::ConstantRotation ? 90.0f : 0.0f;
    motion->body = body;
  }
}

// The fixed first link of the chain, under the vehicle's start: child 0 is where the first
// tile is laid.
GameObject* RoadBuilder::BuildStartTile() {
  // Hidden in the menus; the controller shows it at every fresh run start.
  GameObject* start = Object("StartTile", nullptr, false);
  auto* body = With<Rigidbody>(start);
  body->useGravity = false;
  body->SetIsKinematic(true);
  const float length = kTileLength + kStartTileBehind;
  Object("Exit", start, kVehicleStart + Vector3(0.0f, 0.0f, kTileLength));
  LayPieces(start, {{length, 0.0f}}, kVehicleStart - Vector3(0.0f, 0.0f, kStartTileBehind));
  return start;
}

}  // namespace

GameObject* BuildTileTemplate(World& world, const RoadMaterials& materials, const TileVariants& variants) {
  return RoadBuilder(world, materials).BuildTileTemplate(variants);
}

GameObject* BuildStartTile(World& world, const RoadMaterials& materials) {
  return RoadBuilder(world, materials).BuildStartTile();
}

TurnTileController* BuildTurnRoad(World& world, GameObject* gameplayRoot, GameObject* tileTemplate,
                                  GameObject* startTile, const TurnTileControllerOptions& options) {
  auto* controller = MakeObject(world, "TurnTileController", gameplayRoot)->AddComponent<TurnTileController>();
  controller->poolSize = options.poolSize;
  controller->initialTileCount = options.initialTileCount;
  controller->tileTemplates = {tileTemplate};
  controller->startTile = startTile;
  return controller;
}

}  // namespace engine
