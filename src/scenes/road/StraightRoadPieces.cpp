#include "scenes/road/StraightRoadPieces.h"

#include <memory>
#include <string>

#include "hazards/CeilingDropControllerScript.h"
#include "hazards/CeilingDropScript.h"
#include "hazards/DynamicObstacleScript.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/StraightRoadLayout.h"
#include "track/SpeedControlScript.h"
#include "track/TileController.h"
#include "track/TileScript.h"

namespace engine {

using namespace layout;

namespace {

using Action = DynamicObstacleScript::ActionType;

constexpr float kRoadWidth = 2.0f * kStraightHalfWidth;
constexpr float kRailWidth = 1.0f;

class StraightBuilder {
 public:
  StraightBuilder(World& world, const RoadMaterials& materials) : world_(world), materials_(materials) {}

  GameObject* Template(int level);

 private:
  GameObject* Object(const std::string& name, GameObject* parent, bool active = true) {
    return MakeObject(world_, name, parent, active);
  }
  GameObject* Object(const std::string& name, GameObject* parent, Vector3 localPosition) {
    return MakeObject(world_, name, parent, localPosition);
  }
  void Grounds(GameObject* group, const std::shared_ptr<Material>& ground);
  void Obstacles(GameObject* group);
  void FallingBlocks(GameObject* group);

  World& world_;
  const RoadMaterials& materials_;
};

}  // namespace

// Saved inactive, so its copies wake only when the road shows them. Children: 0 the exit,
// 1 the grounds, 2 the special obstacles, 3 the obstacles, 4 the finish, 5 the level gate.
GameObject* BuildStraightTemplate(World& world, int level, const RoadMaterials& materials) {
  StraightBuilder builder(world, materials);
  return builder.Template(level);
}

GameObject* StraightBuilder::Template(int level) {
  GameObject* tile = Object("Background" + std::to_string(level), nullptr, false);
  tile->AddComponent<TileScript>();
  // One body for the whole tile: its volumes never pair with each other in the physics.
  auto* body = tile->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->SetIsKinematic(true);
  // The floor of the whole tile, just under the road and the vehicle's own volume: a falling
  // block lands in the floor of whichever tile has come under it by then.
  tile->SetTag("Floor");
  auto* floor = tile->AddComponent<BoxCollider>();
  floor->isTrigger = true;
  floor->size = Vector3(kRoadWidth + 2.0f * kRailWidth, kFloorDepth, kStraightTileLength);
  floor->center = Vector3(0.0f, -kVolumeLift - kFloorDepth * 0.5f, kStraightTileLength * 0.5f);

  Object("Exit", tile, Vector3(0.0f, 0.0f, kStraightTileLength));

  // Each background level has a ground colour of its own.
  auto ground = std::make_shared<Material>("Ground" + std::to_string(level));
  ground->color = Color::HSVToRGB(0.1f * static_cast<float>(level - 1), 0.35f, 0.55f);
  Grounds(Object("Grounds", tile), ground);
  FallingBlocks(Object("SpecialObstacles", tile));
  Obstacles(Object("Obstacles", tile));

  GameObject* finish = Object("Finish", tile, false);
  GameObject* line = Object("FinishLine", finish, Vector3(0.0f, 0.0f, kObstacleAt));
  AddRoadVolume(line, "Finish Line", Vector3(kRoadWidth + 2.0f * kRailWidth, 6.0f, kVolumeDepth));
  AddLook(Object("FinishArch", finish, Vector3(0.0f, 6.0f, kObstacleAt)), Mesh::Box(), materials_.prop);

  GameObject* gate = Object("LevelGate", tile, false);
  AddLook(Object("GateArch", gate, Vector3(0.0f, 7.0f, 2.0f)), Mesh::Box(), materials_.prop);
  return tile;
}

// The ground variants: the road with its rails, two plain and one with each kind of speed
// zone across the whole road.
void StraightBuilder::Grounds(GameObject* group, const std::shared_ptr<Material>& ground) {
  const struct {
    const char* name;
    const char* zone;  // null: none
  } variants[] = {{"Plain0", nullptr}, {"Plain1", nullptr}, {"AccelerateStrip", "Accelerate"}, {"BrakeStrip", "Brake"}};
  for (const auto& variant : variants) {
    GameObject* grounds = Object(variant.name, group);
    GameObject* road = Object("Road", grounds, Vector3(0.0f, -0.5f, kStraightTileLength * 0.5f));
    road->transform()->SetLocalScale(Vector3(kRoadWidth, 1.0f, kStraightTileLength));
    AddLook(road, Mesh::Box(), ground);
    for (const float side : {-1.0f, 1.0f}) {
      GameObject* rail =
          Object(side < 0.0f ? "RailLeft" : "RailRight", grounds,
                 Vector3(side * (kStraightHalfWidth + kRailWidth * 0.5f), 0.3f, kStraightTileLength * 0.5f));
      rail->transform()->SetLocalScale(Vector3(kRailWidth, 0.6f, kStraightTileLength));
      AddLook(rail, Mesh::Box(), materials_.wall);
    }
    if (!variant.zone) continue;
    GameObject* zone = Object(std::string(variant.zone) + "Zone", grounds, Vector3(0.0f, 0.0f, kObstacleAt));
    AddRoadVolume(zone, variant.zone, Vector3(kRoadWidth, 3.0f, 12.0f));
    zone->AddComponent<SpeedControlScript>();
  }
}

// The regular obstacles, one per tile when drawn: blocks in one lane, and obstacles that act
// once the road brings them near: slide into a lane, rise out of the road, sink into it,
// swing across, tip over, show a hidden bar.
void StraightBuilder::Obstacles(GameObject* group) {
  const struct {
    const char* name;
    Action action;
    Vector3 at;
    Vector3 size;
    float distance;
  } obstacles[] = {
      {"BlockLeft", Action::Static, {-kLane, 0.0f, 0.0f}, {4.0f, 2.0f, 6.0f}, 0.0f},
      {"BlockMiddle", Action::Static, {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 6.0f}, 0.0f},
      {"BlockRight", Action::Static, {kLane, 0.0f, 0.0f}, {4.0f, 2.0f, 6.0f}, 0.0f},
      {"SlideToMiddle", Action::MovingLeft, {kLane, 0.0f, 0.0f}, {3.0f, 2.0f, 6.0f}, kLane},
      {"SlideFromLeft", Action::MovingRight, {-kLane, 0.0f, 0.0f}, {3.0f, 2.0f, 6.0f}, kLane},
      // Under the road until it rises across the left and middle lanes.
      {"RisingBarrier", Action::MovingUp, {-2.5f, -4.0f, 0.0f}, {9.0f, 2.0f, 6.0f}, 4.0f},
      {"SinkingWall", Action::MovingDown, {2.5f, 0.0f, 0.0f}, {9.0f, 2.0f, 6.0f}, 4.0f},
      // Along the road until it turns across the middle.
      {"TurningBar", Action::RotatingLeft, {0.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 8.0f}, 0.0f},
      // Standing on the left; it falls across to the right, leaving the right lane.
      {"TippingPole", Action::DropingRight, {-kLane, 0.0f, 0.0f}, {1.5f, 8.0f, 3.0f}, 0.0f},
      {"Posts", Action::OpeningLeft, {0.0f, 0.0f, 0.0f}, {}, 0.0f},
      {"HiddenBar", Action::EnableChild, {kLane, 0.0f, 0.0f}, {}, 0.0f},
  };
  for (const auto& o : obstacles) {
    GameObject* obstacle = Object(o.name, group, o.at + Vector3(0.0f, 0.0f, kObstacleAt));
    auto* motion = obstacle->AddComponent<DynamicObstacleScript>();
    motion->obstacleType = o.action;
    motion->distance = o.distance;
    motion->duration = 1.0f;
    motion->rotationAngle = 90.0f;
    if (o.action == Action::OpeningLeft) {
      // Two posts between the lanes.
      for (const float side : {-1.0f, 1.0f}) {
        GameObject* post =
            Object(side < 0.0f ? "PostLeft" : "PostRight", obstacle, Vector3(side * kLane * 0.5f, 0.0f, 0.0f));
        AddRoadVolume(post, "Obstacle", Vector3(1.5f, 3.0f, 6.0f));
        AddLook(post, Mesh::Box(), materials_.prop);
      }
      continue;
    }
    if (o.action == Action::EnableChild) {
      GameObject* bar = Object("Bar", obstacle, false);
      AddRoadVolume(bar, "Obstacle", Vector3(5.0f, 2.0f, 6.0f));
      AddLook(bar, Mesh::Box(), materials_.prop);
      motion->childIndex = 0;
      continue;
    }
    AddRoadVolume(obstacle, "Obstacle", o.size);
    AddLook(obstacle, Mesh::Box(), materials_.prop);
  }
}

// The special obstacles: groups of blocks hanging over the tile's floor; each showing of a
// group arms some of them at random.
void StraightBuilder::FallingBlocks(GameObject* group) {
  const struct {
    const char* name;
    float xs[5];
    int count;
  } groups[] = {{"FallingBlocks", {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}, 5}, {"FallingPair", {-kLane, kLane}, 2}};
  for (const auto& g : groups) {
    GameObject* drops = Object(g.name, group, Vector3(0.0f, 0.0f, kObstacleAt));
    drops->AddComponent<CeilingDropControllerScript>();
    for (int i = 0; i < g.count; ++i) {
      GameObject* holder = Object("Holder" + std::to_string(i), drops, Vector3(g.xs[i], 0.0f, 0.0f));
      GameObject* block = Object("Block", holder, Vector3(0.0f, kBlockHeight, 0.0f));
      block->SetTag("Obstacle");
      auto* body = block->AddComponent<Rigidbody>();
      body->mass = 4.0f;
      body->SetIsKinematic(true);
      block->AddComponent<BoxCollider>()->size = Vector3(2.0f, 2.0f, 2.0f);
      AddLook(block, Mesh::Box(), materials_.prop);
      block->AddComponent<CeilingDropScript>();
    }
  }
}

GameObject* BuildStraightStartTile(World& world) {
  GameObject* start = MakeObject(world, "StartTile", nullptr);
  MakeObject(world, "Exit", start, kVehicleStart - Vector3(0.0f, 0.0f, kStraightStartBehind));
  return start;
}

StraightRoad BuildStraightRoad(World& world, const RoadMaterials& materials, GameObject* boostEffect,
                               const StraightRoadOptions& options) {
  StraightRoad road;
  for (int level = 1; level <= options.templates; ++level) {
    road.templates.push_back(BuildStraightTemplate(world, level, materials));
  }
  road.startTile = BuildStraightStartTile(world);
  // Outside the gameplay root: enabled once, it lays the road at every GameStart itself.
  road.controller = MakeObject(world, "TileController", nullptr)->AddComponent<TileController>();
  road.controller->poolSize = options.poolSize;
  road.controller->initialTileCount = options.initialTileCount;
  road.controller->tileTemplates.assign(road.templates.begin(), road.templates.end());
  road.controller->startTile = road.startTile;
  road.controller->boostEffect = boostEffect;
  return road;
}

}  // namespace engine
