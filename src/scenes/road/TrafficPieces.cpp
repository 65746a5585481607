#include "scenes/road/TrafficPieces.h"

#include <string>

#include "hazards/CarSpeedSpawner.h"
#include "hazards/ExplosionDebrisControl.h"
#include "hazards/LaserRenderer.h"
#include "hazards/NpcCarScript.h"
#include "hazards/ObstacleMeshChanger.h"
#include "hazards/ObstacleSpawnerScript.h"
#include "hazards/obstaclePassScript.h"
#include "hazards/pickableObjectScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/StraightRoadLayout.h"
#include "track/TurnTileScript.h"

namespace engine {

using namespace layout;

namespace {

using Kind = ObstacleMeshChanger::ObstacleKind;

// A car's volume: as long as the car across the road, and along the road deep enough that
// the vehicle at top speed cannot pass it between two steps, its own depth counted.
constexpr float kCarLength = 2.8f;
constexpr float kCarHeight = 1.6f;
constexpr float kCarDepth = 3.2f;
static_assert(kCarDepth + kVehicleSize.z >= kLongestTravelBetweenSteps, "a car could be skipped at top speed");
// The lane's two cars, half a lane apart, so that about one car at a time crosses the road.
constexpr float kSlotSpacing = 60.0f;

// A gem's volume, as deep along the road as a car's.
constexpr Vector3 kGemVolume{2.0f, 2.0f, kCarDepth};
constexpr float kGemHeight = 1.0f;
constexpr float kGemSpacing = 4.0f;

constexpr int kDebrisPieces = 4;

class Dresser {
 public:
  Dresser(World& world, const TrafficLooks& looks) : world_(world), looks_(looks) {}

  // A lane across its parent at z, its cars facing +x or -x along it.
  void Lane(GameObject* parent, float z, bool towardPlusX) {
    GameObject* lane = MakeObject(world_, "TrafficLane", parent, Vector3(0.0f, 0.0f, z));
    lane->AddComponent<CarSpeedSpawner>();
    for (int i = 0; i < 2; ++i) {
      const float x = -kSlotSpacing * 0.5f + kSlotSpacing * static_cast<float>(i);
      GameObject* slot = MakeObject(world_, "Car" + std::to_string(i), lane, Vector3(x, 0.0f, 0.0f));
      slot->transform()->SetLocalRotation(Quaternion::Euler(0.0f, towardPlusX ? 90.0f : -90.0f, 0.0f));
      // Along the slot's own x the volume lies along the road.
      AddRoadVolume(slot, "Obstacle", Vector3(kCarDepth, kCarHeight, kCarLength));
      slot->AddComponent<NpcCarScript>();
    }
  }

  // `count` gems along the road from `from`.
  void Gems(GameObject* parent, Vector3 from, int count) {
    for (int i = 0; i < count; ++i) {
      GameObject* gem =
          MakeObject(world_, "Gem" + std::to_string(i), parent, from + Vector3(0.0f, 0.0f, kGemSpacing * static_cast<float>(i)));
      AddRoadVolume(gem, "Untagged", kGemVolume);
      GameObject* visual = MakeObject(world_, "Visual", gem, Vector3(0.0f, kGemHeight, 0.0f));
      visual->transform()->SetLocalScale(Vector3(0.6f, 0.9f, 0.6f));
      visual->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
      AddLook(visual, Mesh::Box(), looks_.gem);
      gem->AddComponent<pickableObjectScript>();
    }
  }

  // Pieces thrown out of a hazard when it shows them; the holder keeps the first at hand.
  void Debris(GameObject* hazard, float height) {
    GameObject* holder = MakeObject(world_, "Debris", hazard, Vector3(0.0f, height, 0.0f));
    for (int i = 0; i < kDebrisPieces; ++i) {
      const float x = -1.5f + static_cast<float>(i);
      GameObject* piece = MakeObject(world_, "Piece" + std::to_string(i), holder, Vector3(x, 0.0f, 0.0f));
      auto* body = piece->AddComponent<Rigidbody>();
      body->mass = 0.2f;
      piece->AddComponent<BoxCollider>();
      AddLook(piece, Mesh::Box(), looks_.debris);
      auto* sound = piece->AddComponent<AudioSource>();
      sound->playOnAwake = false;
      auto* debris = piece->AddComponent<ExplosionDebrisControl>();
      debris->sizeFactor = 0.4f;
    }
    holder->AddComponent<ObstacleSpawnerScript>();
  }

  // A beam between two points of a moving obstacle, turning with it.
  void Laser(GameObject* obstacle, Vector3 from, Vector3 to) {
    GameObject* start = MakeObject(world_, "LaserStart", obstacle, from);
    GameObject* end = MakeObject(world_, "LaserEnd", obstacle, to);
    GameObject* beam = MakeObject(world_, "Laser", obstacle);
    beam->AddComponent<LineRenderer>()->sharedMaterials = {looks_.laser};
    auto* laser = beam->AddComponent<LaserRenderer>();
    laser->startPoint = start->transform();
    laser->endPoint = end->transform();
  }

  // A volume across the whole road just behind a block standing at its parent's x.
  void PassMarker(GameObject* block, float roadWidth) {
    const float x = block->transform()->localPosition().x;
    GameObject* marker = MakeObject(world_, "PassMarker", block, Vector3(-x, 0.0f, kVolumeDepth));
    AddRoadVolume(marker, "Untagged", Vector3(roadWidth, kVolumeHeight, kVolumeDepth));
    marker->AddComponent<obstaclePassScript>();
  }

 private:
  World& world_;
  const TrafficLooks& looks_;
};

void ChangesMesh(Transform* parent, const char* name, Kind kind) {
  Transform* child = parent ? parent->Find(name) : nullptr;
  if (child) child->gameObject()->AddComponent<ObstacleMeshChanger>()->obstacleType = kind;
}

GameObject* Child(Transform* parent, const char* name) {
  Transform* child = parent ? parent->Find(name) : nullptr;
  return child ? child->gameObject() : nullptr;
}

}  // namespace

TrafficLooks MakeTrafficLooks() {
  TrafficLooks looks;
  looks.gem = std::make_shared<Material>("Gem");
  looks.gem->color = Color(0.3f, 0.95f, 0.9f, 1.0f);
  looks.gem->emissionColor = Color(0.1f, 0.4f, 0.4f, 1.0f);
  looks.laser = std::make_shared<Material>("Laser");
  looks.laser->color = Color(1.0f, 0.15f, 0.1f, 1.0f);
  looks.laser->emissionColor = Color(1.0f, 0.15f, 0.1f, 1.0f);
  looks.debris = std::make_shared<Material>("Debris");
  looks.debris->color = Color(0.35f, 0.3f, 0.28f, 1.0f);
  return looks;
}

void AddTrafficToTurnTile(World& world, GameObject& tile, const TrafficLooks& looks) {
  const TurnTileScript* script = tile.GetComponent<TurnTileScript>();
  if (!script) return;
  Dresser dress(world, looks);
  Transform* shapes = script->backgroundsRoot ? script->backgroundsRoot->transform() : nullptr;
  auto shape = [&](int index) -> GameObject* {
    return shapes && index < shapes->childCount() ? shapes->GetChild(index)->gameObject() : nullptr;
  };
  // The shapes drawn at every level get gems.
  if (GameObject* straight = shape(0)) dress.Gems(straight, Vector3(-3.5f, 0.0f, 44.0f), 3);
  if (GameObject* left = shape(1)) dress.Gems(left, Vector3(3.0f, 0.0f, 2.0f), 3);
  if (GameObject* right = shape(2)) dress.Gems(right, Vector3(-3.0f, 0.0f, 2.0f), 3);

  const float roadWidth = 2.0f * kRoadHalfWidth;
  if (Transform* statics = script->staticObstaclesRoot ? script->staticObstaclesRoot->transform() : nullptr) {
    for (Transform* block : statics->children()) {
      block->gameObject()->AddComponent<ObstacleMeshChanger>()->obstacleType = Kind::StaticBarrel;
      dress.PassMarker(block->gameObject(), roadWidth);
    }
  }
  Transform* moving = script->dynamicObstaclesRoot ? script->dynamicObstaclesRoot->transform() : nullptr;
  ChangesMesh(moving, "SlideRight", Kind::Sentinel);
  ChangesMesh(moving, "SlideLeft", Kind::Sentinel);
  ChangesMesh(moving, "Swinger", Kind::RotatingBarrel);
  ChangesMesh(moving, "Spinner", Kind::RotatingCrate);
  ChangesMesh(moving, "PopUp", Kind::Sentinel);
  if (GameObject* spinner = Child(moving, "Spinner")) {
    dress.Laser(spinner, Vector3(-3.5f, 1.2f, 0.0f), Vector3(3.5f, 1.2f, 0.0f));
  }
  if (GameObject* popUp = Child(moving, "PopUp")) dress.Debris(popUp, 2.0f);
  // The last moving obstacle, so that only the rule drawing from every moving obstacle,
  // from career level 16 on, ever picks it: a lane crossing the road at the anchor.
  if (moving) {
    GameObject* crossing = MakeObject(world, "Crossing", moving->gameObject(), false);
    dress.Lane(crossing, 0.0f, true);
  }
}

void AddTrafficToStraightTile(World& world, GameObject& tile, const TrafficLooks& looks) {
  Dresser dress(world, looks);
  Transform* grounds = tile.transform()->Find("Grounds");
  if (GameObject* plain = Child(grounds, "Plain0")) dress.Gems(plain, Vector3(-kLane, 0.0f, 8.0f), 3);
  if (GameObject* boost = Child(grounds, "AccelerateStrip")) dress.Gems(boost, Vector3(kLane, 0.0f, 44.0f), 3);
  if (GameObject* brake = Child(grounds, "BrakeStrip")) dress.Gems(brake, Vector3(0.0f, 0.0f, 8.0f), 3);

  Transform* obstacles = tile.transform()->Find("Obstacles");
  const float roadWidth = 2.0f * kStraightHalfWidth;
  for (const char* block : {"BlockLeft", "BlockMiddle", "BlockRight"}) {
    ChangesMesh(obstacles, block, Kind::StaticBarrel);
    if (GameObject* object = Child(obstacles, block)) dress.PassMarker(object, roadWidth);
  }
  ChangesMesh(obstacles, "SlideToMiddle", Kind::Sentinel);
  ChangesMesh(obstacles, "SlideFromLeft", Kind::Sentinel);
  ChangesMesh(obstacles, "RisingBarrier", Kind::StaticBarrel);
  ChangesMesh(obstacles, "SinkingWall", Kind::StaticBarrel);
  ChangesMesh(obstacles, "TurningBar", Kind::RotatingCrate);
  ChangesMesh(obstacles, "TippingPole", Kind::RotatingBarrel);
  if (GameObject* bar = Child(obstacles, "TurningBar")) {
    dress.Laser(bar, Vector3(0.0f, 1.2f, -4.0f), Vector3(0.0f, 1.2f, 4.0f));
  }
  // One more regular obstacle: a lane crossing the road, a tile's length from the obstacles
  // of the tiles before and after.
  if (obstacles) {
    GameObject* crossing = MakeObject(world, "Crossing", obstacles->gameObject(), Vector3(0.0f, 0.0f, kObstacleAt));
    dress.Lane(crossing, 0.0f, true);
  }
  // The bar that bursts out of the road when the road brings it near.
  if (GameObject* hidden = Child(obstacles, "HiddenBar")) {
    Transform* bar = hidden->transform()->childCount() > 0 ? hidden->transform()->GetChild(0) : nullptr;
    if (bar) {
      ChangesMesh(hidden->transform(), bar->name().c_str(), Kind::Sentinel);
      dress.Debris(bar->gameObject(), 2.0f);
    }
  }
}

}  // namespace engine
