/*
 * Walks a built tile template and reports to a SceneCheck each traffic, gem, debris, mesh changer,
 * laser or pass marker rule it breaks. The two road-level functions work out how deep a volume
 * must be on their road, gather the roots of the tile's variants and pass both to
 * CheckTileTraffic, which runs one TrafficCheck over the whole template. The searches take in
 * inactive objects too, since debris has to start hidden. The template is only read, and a failed
 * check does not end the run.
 */
#include "scenes/road/TrafficChecks.h"

#include <string>
#include <vector>

#include "hazards/CarSpeedSpawner.h"
#include "hazards/ExplosionDebrisControl.h"
#include "hazards/LaserRenderer.h"
#include "hazards/NpcCarScript.h"
#include "hazards/ObstacleMeshChanger.h"
#include "hazards/obstaclePassScript.h"
#include "hazards/pickableObjectScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/StraightRoadLayout.h"
#include "track/TileController.h"
#include "track/TurnTileController.h"
#include "track/TurnTileScript.h"

namespace engine {

namespace {

using Kind = ObstacleMeshChanger::ObstacleKind;

// The walk starts at t itself, so an object counts as under itself. A null t or a null ancestor
// gives false.
bool Under(const Transform* t, const GameObject* ancestor) {
  for (; t && ancestor; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

// Hidden in the template somewhere between the object and the tile, itself included.
bool StartsHidden(const Transform* t, const GameObject& tile) {
  // The walk stops before the tile, whose own flag must not count: straight templates are saved
  // inactive, so with it every object would pass as hidden. For the same reason each object's own
  // flag is read, not its state in the hierarchy.
  for (; t && t->gameObject() != &tile; t = t->parent()) {
    if (!t->gameObject()->activeSelf()) return true;
  }
  return false;
}

// How far a volume reaches along the tile's forward, its rotation and scale counted.
float DepthAlongRoad(const BoxCollider& box, const GameObject& tile) {
  // Taking the tile's rotation out leaves the box's axes in tile space, so the result is the same
  // whichever way the tile faces.
  const Quaternion toTile = Quaternion::Inverse(tile.transform()->rotation()) * box.transform()->rotation();
  const Vector3 size = Vector3::Scale(box.size, box.transform()->lossyScale());
  const Vector3 axes[] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  const float extents[] = {size.x, size.y, size.z};
  float depth = 0.0f;
  // Each box axis adds the part of its length that points along z; Abs makes its direction and a
  // negative scale irrelevant. A car slot yawed 90 degrees with a 3.2 x 1.6 x 2.8 volume gets 3.2
  // from its x axis and nothing from the others, so its depth is 3.2.
  for (int i = 0; i < 3; ++i) depth += Mathf::Abs((toTile * axes[i]).z * extents[i]);
  return depth;
}

// Looks at the object alone, not its children, and passes over solid boxes. With several triggers
// only the first is measured; null means there is none, and callers must test for it before
// measuring.
const BoxCollider* TriggerOn(const GameObject& object) {
  for (const BoxCollider* box : object.GetComponents<BoxCollider>()) {
    if (box->isTrigger) return box;
  }
  return nullptr;
}

// Keeps references to the tile, the roots and the check, so it must not outlive the call that made
// it; only the name is copied.
class TrafficCheck {
 public:
  TrafficCheck(const GameObject& tile, const std::vector<const GameObject*>& variantRoots, float leastDepth,
                const std::string& name, SceneCheck& check)
      : tile_(tile), variantRoots_(variantRoots), leastDepth_(leastDepth), name_(name), check_(check) {}

  void Run() {
    const std::vector<CarSpeedSpawner*> lanes = tile_.GetComponentsInChildren<CarSpeedSpawner>(true);
    check_.That(!lanes.empty(), name_ + ": no traffic lane");
    for (const CarSpeedSpawner* lane : lanes) Lane(*lane);
    // Cars are searched for over the whole tile rather than lane by lane, so that a slot outside
    // any lane is found and reported too.
    for (const NpcCarScript* car : tile_.GetComponentsInChildren<NpcCarScript>(true)) Car(*car);

    const std::vector<pickableObjectScript*> gems = tile_.GetComponentsInChildren<pickableObjectScript>(true);
    check_.That(!gems.empty(), name_ + ": no gem");
    for (const pickableObjectScript* gem : gems) Gem(*gem);

    const std::vector<ExplosionDebrisControl*> debris = tile_.GetComponentsInChildren<ExplosionDebrisControl>(true);
    check_.That(!debris.empty(), name_ + ": no explosion debris");
    for (const ExplosionDebrisControl* piece : debris) Debris(*piece);

    const std::vector<ObstacleMeshChanger*> changers = tile_.GetComponentsInChildren<ObstacleMeshChanger>(true);
    check_.That(!changers.empty(), name_ + ": no obstacle mesh changer");
    for (const ObstacleMeshChanger* changer : changers) {
      const int kind = static_cast<int>(changer->obstacleType);
      // The range test relies on StaticBarrel being the lowest kind and Sentinel the highest. A
      // kind added beyond either end fails here until the bounds move with it.
      check_.That(kind >= static_cast<int>(Kind::StaticBarrel) && kind <= static_cast<int>(Kind::Sentinel),
                  name_ + ": the mesh changer on " + changer->name() + " is of no kind the manager has meshes for");
      check_.That(changer->GetComponent<MeshFilter>() != nullptr,
                  name_ + ": the mesh changer on " + changer->name() + " has no MeshFilter");
    }

    const std::vector<LaserRenderer*> lasers = tile_.GetComponentsInChildren<LaserRenderer>(true);
    check_.That(!lasers.empty(), name_ + ": no laser");
    for (const LaserRenderer* laser : lasers) {
      check_.That(laser->GetComponent<LineRenderer>() != nullptr, name_ + ": the laser " + laser->name() + " has no LineRenderer");
    }

    const std::vector<obstaclePassScript*> markers = tile_.GetComponentsInChildren<obstaclePassScript>(true);
    check_.That(!markers.empty(), name_ + ": no pass marker");
    for (const obstaclePassScript* marker : markers) {
      // A tag the vehicle reacts to would turn the marker into a wall or a finish line.
      check_.That(TriggerOn(*marker->gameObject()) && marker->CompareTag("Untagged"),
                  name_ + ": the pass marker " + marker->name() + " has no untagged volume");
    }
  }

 private:
  void Lane(const CarSpeedSpawner& lane) {
    const std::string what = name_ + ": the lane " + lane.name();
    bool onVariant = false;
    // Starting at the lane's parent means a lane cannot count as its own variant root. Null roots
    // are skipped, as the turning tile may lack one.
    for (const GameObject* root : variantRoots_) onVariant = onVariant || (root && Under(lane.transform()->parent(), root));
    check_.That(onVariant, what + " stands on no variant of the tile");
    bool hasCars = false;
    // Only direct children count as slots, which matches Car, where the lane must be the slot's
    // immediate parent.
    for (const Transform* child : lane.transform()->children()) hasCars = hasCars || child->gameObject()->GetComponent<NpcCarScript>();
    check_.That(hasCars, what + " has no car slot");
  }

  void Car(const NpcCarScript& car) {
    const std::string what = name_ + ": the car slot " + car.name();
    const Transform* lane = car.transform()->parent();
    // Without a lane there is no axis to compare with, so the slot's other checks are skipped.
    if (!check_.That(lane && lane->gameObject()->GetComponent<CarSpeedSpawner>(), what + " has no lane above it")) return;
    // Both directions are in world space, so the tile's own rotation cancels out. A yaw of 90 or
    // -90 degrees gives 1 or -1, and both pass; 0.999 leaves about 2.5 degrees of slack.
    const float along = Vector3::Dot(car.transform()->forward(), lane->right());
    check_.That(Mathf::Abs(along) > 0.999f, what + " does not face along its lane's x axis");
    // Every enable destroys what lies under a slot: its previous car.
    check_.That(car.transform()->childCount() == 0, what + " holds objects of its own");
    const BoxCollider* volume = TriggerOn(*car.gameObject());
    // The depth is measured only once the volume exists and the tag is right, so a slot failing
    // here gets no second report about its depth.
    if (check_.That(volume && car.CompareTag("Obstacle"), what + " has no volume tagged \"Obstacle\"")) {
      check_.That(DepthAlongRoad(*volume, tile_) >= leastDepth_,
                  what + ": its volume is thinner than the road passes in a step at top speed");
    }
  }

  void Gem(const pickableObjectScript& gem) {
    const std::string what = name_ + ": the gem " + gem.name();
    check_.That(gem.transform()->childCount() > 0, what + " has no visual at its child 0");
    const BoxCollider* volume = TriggerOn(*gem.gameObject());
    if (check_.That(volume && gem.CompareTag("Untagged"), what + " has no untagged volume")) {
      check_.That(DepthAlongRoad(*volume, tile_) >= leastDepth_,
                  what + ": its volume is thinner than the road passes in a step at top speed");
    }
  }

  void Debris(const ExplosionDebrisControl& piece) {
    const std::string what = name_ + ": the debris " + piece.name();
    const Rigidbody* body = piece.GetComponent<Rigidbody>();
    // A kinematic body does not answer to forces, so such a piece would stay where it was when
    // thrown.
    check_.That(body && !body->isKinematic(), what + " is no body free to fly");
    check_.That(piece.GetComponent<Collider>() != nullptr, what + " has no collider");
    const AudioSource* sound = piece.GetComponent<AudioSource>();
    check_.That(sound && !sound->playOnAwake, what + " has no audio source that waits to be played");
    // Any hidden object between the piece and the tile will do. In the straight tile the bar of
    // "HiddenBar" is saved inactive and hides the pieces below it.
    check_.That(StartsHidden(piece.transform(), tile_), what + " is not under a part of the tile that starts hidden");
  }

  const GameObject& tile_;
  const std::vector<const GameObject*>& variantRoots_;
  float leastDepth_;
  std::string name_;
  SceneCheck& check_;
};

}  // namespace

void CheckTileTraffic(const GameObject& tile, const std::vector<const GameObject*>& variantRoots,
                          float leastDepth, const std::string& name, SceneCheck& check) {
  TrafficCheck(tile, variantRoots, leastDepth, name, check).Run();
}

void CheckTurnTileTraffic(const TurnTileController* road, SceneCheck& check) {
  // Only the first template is checked. A null road, an empty list, an empty first entry or a tile
  // without TurnTileScript ends the check with no report.
  const GameObject* tile = road && !road->tileTemplates.empty() ? road->tileTemplates[0].get() : nullptr;
  const TurnTileScript* script = tile ? tile->GetComponent<TurnTileScript>() : nullptr;
  if (!script) return;
  // The vehicle's own depth makes up the rest of a step at top speed.
  CheckTileTraffic(*tile,
                       {script->backgroundsRoot.get(), script->staticObstaclesRoot.get(),
                        script->dynamicObstaclesRoot.get()},
                       layout::kLongestTravelBetweenSteps - layout::kVehicleSize.z, "tile template", check);
}

void CheckStraightTileTraffic(const TileController* road, float topSpeed, SceneCheck& check) {
  if (!road) return;
  // The vehicle's depth and the volume's together must cover the distance of one long frame: if
  // that were 8 units and the vehicle 3 deep, volumes would need 5. A result of zero or less lets
  // any depth pass.
  const float leastDepth = topSpeed * layout::kStraightLongestFrame - layout::kVehicleSize.z;
  for (const Ref<GameObject>& tile : road->tileTemplates) {
    if (!tile) continue;
    // The grounds, the special obstacles and the obstacles.
    std::vector<const GameObject*> roots;
    // The indices follow the child order set by BuildStraightTemplate. The exit at 0, the finish
    // at 4 and the gate at 5 are no variants, so a lane under one of them is reported.
    for (int child = 1; child <= 3; ++child) {
      if (const Transform* root = ChildAt(tile.get(), child)) roots.push_back(root->gameObject());
    }
    CheckTileTraffic(*tile, roots, leastDepth, "straight template " + tile->name(), check);
  }
}

}  // namespace engine
