/*
 * Checks the straight road's controller and tile templates for the child order, components, tags
 * and volume depths the code below asks for, and reports each breach to a SceneCheck.
 * CheckStraightRoad tests the controller, then hands each template to CheckStraightTemplate, which
 * turns the top speed into a least depth and runs a TemplateCheck with it. StraightTopSpeed works
 * out such a speed from the base speed and the zone amounts. The scene is only read, and a check
 * that fails ends just the steps that would need what is absent.
 */
#include "scenes/road/StraightRoadChecks.h"

#include <string>
#include <vector>

#include "hazards/CarSpeedSpawner.h"
#include "hazards/CeilingDropControllerScript.h"
#include "hazards/CeilingDropScript.h"
#include "hazards/DynamicObstacleScript.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/StraightRoadLayout.h"
#include "track/SpeedControlScript.h"
#include "track/TileController.h"
#include "track/TileScript.h"

namespace engine {

namespace {

using Action = DynamicObstacleScript::ActionType;

// How deep a volume must be along the road: the road moves at most this far in a long frame,
// and the vehicle's own depth makes up the rest.
float LeastDepth(float topSpeed) { return topSpeed * layout::kStraightLongestFrame - layout::kVehicleSize.z; }

// The walk starts at t itself, so an object counts as under itself. A null ancestor gives false,
// which lets a scene with no gameplay root pass.
bool Under(const Transform* t, const GameObject* ancestor) {
  for (; t && ancestor; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

// The trigger volumes in a subtree, hidden parts included, with the tag given.
std::vector<const BoxCollider*> VolumesTagged(const GameObject& root, const std::string& tag) {
  std::vector<const BoxCollider*> volumes;
  for (const BoxCollider* box : root.GetComponentsInChildren<BoxCollider>(true)) {
    // The tag is read from the volume's own object, so tagging only a parent is not enough.
    if (box->isTrigger && box->CompareTag(tag)) volumes.push_back(box);
  }
  return volumes;
}

// How deep a volume is along the road, its object's scale counted; for one that turns about
// the vertical, the smaller of its two extents across the ground.
float DepthAlongRoad(const BoxCollider& box) {
  // The sizes are made absolute below, since a mirrored object has a negative scale and would
  // otherwise seem to have no depth.
  const Vector3 scale = box.transform()->lossyScale();
  const float depth = Mathf::Abs(box.size.z * scale.z);
  const DynamicObstacleScript* motion = box.GetComponentInParent<DynamicObstacleScript>();
  // A quarter turn puts the box's width along the road. At scale 1, a turning box 7 wide and 2
  // deep counts as 2, and one 1.5 wide and 4 deep counts as 1.5.
  const bool turns =
      motion && (motion->obstacleType == Action::RotatingLeft || motion->obstacleType == Action::RotatingRight);
  return turns ? Mathf::Min(depth, Mathf::Abs(box.size.x * scale.x)) : depth;
}

// Whether a volume's footprint on the ground, in world space, holds the point's x and z.
bool Covers(const BoxCollider& box, Vector3 point) {
  // Height is left out, so a block hanging far above its floor still counts. The extents are
  // scaled but not turned, which suits floors in line with the world's axes. A floor centred at z
  // 20 with a scaled depth of 40 holds z from 0 to 40, edges included.
  const Vector3 centre = box.transform()->TransformPoint(box.center);
  const Vector3 half = Vector3::Scale(box.size, box.transform()->lossyScale()) * 0.5f;
  return Mathf::Abs(point.x - centre.x) <= Mathf::Abs(half.x) && Mathf::Abs(point.z - centre.z) <= Mathf::Abs(half.z);
}

// One pass over one template. It keeps references to the tile and the SceneCheck, so both must
// outlive it.
class TemplateCheck {
 public:
  TemplateCheck(const GameObject& tile, int level, float minDepth, SceneCheck& check)
      : tile_(tile), level_(level), minDepth_(minDepth), check_(check), name_("straight template " + tile.name()) {}

  void Run() {
    const std::string expected = "Background" + std::to_string(level_);
    check_.That(tile_.name() == expected, name_ + ": not named \"" + expected + "\"");
    check_.That(!tile_.activeSelf(), name_ + ": active, so its copies would wake in the pool");
    check_.That(tile_.GetComponent<TileScript>() != nullptr, name_ + ": no TileScript");
    const Transform* t = tile_.transform();
    // The steps below take children by index, so a short template stops here, with its name,
    // active state and script already reported.
    if (!check_.That(t->childCount() >= 6, name_ + ": fewer than six children (exit, grounds, special obstacles, "
                                                   "obstacles, finish, level gate)")) {
      return;
    }
    CheckCover(t->GetChild(0)->localPosition().z);
    CheckGrounds(*t->GetChild(1)->gameObject());
    CheckSpecials(*t->GetChild(2)->gameObject());
    CheckObstacles(*t->GetChild(3)->gameObject());
    CheckFinish(*t->GetChild(4)->gameObject());
    CheckFallingBlocks();
    // With two children, indices 0 and 1 pass; with none, every index fails. The other action
    // types are not asked for a child index.
    for (const DynamicObstacleScript* o : tile_.GetComponentsInChildren<DynamicObstacleScript>(true)) {
      if (o->obstacleType != Action::EnableChild) continue;
      check_.That(o->childIndex >= 0 && o->childIndex < o->transform()->childCount(),
                  name_ + ": " + o->name() + " shows a child it does not have");
    }
  }

 private:
  // A volume on the root over the whole tile, from its start to its exit and across the road.
  void CheckCover(float exitZ) {
    // One box must cover the tile alone; two halves do not add up. With the exit at z 40, a box
    // centred at z 20 and 40 deep runs from 0 to 40 and passes. The 0.01 of slack absorbs rounding
    // at both ends.
    bool covered = false;
    for (const BoxCollider* box : tile_.GetComponents<BoxCollider>()) {
      const float from = box->center.z - box->size.z * 0.5f, to = box->center.z + box->size.z * 0.5f;
      covered = covered || (box->isTrigger && from <= 0.01f && to >= exitZ - 0.01f &&
                            box->size.x >= 2.0f * layout::kStraightHalfWidth);
    }
    check_.That(covered, name_ + ": no trigger volume on the root covering the tile");
  }

  // If the road moved 5 in a long frame and the vehicle were 4 deep, a volume would need a depth
  // of at least 1. A thinner one could be ahead of the vehicle in one frame and behind it in the
  // next, without ever overlapping it.
  void Deep(const BoxCollider& box, const std::string& what) {
    check_.That(DepthAlongRoad(box) >= minDepth_, name_ + ": " + what + " " + box.name() +
                                                      " is thinner than the road moves in a long frame at top speed");
  }

  void CheckGrounds(const GameObject& grounds) {
    check_.That(grounds.transform()->childCount() >= 1, name_ + ": no ground variant");
    for (const char* tag : {"Accelerate", "Brake"}) {
      const std::vector<const BoxCollider*> zones = VolumesTagged(grounds, tag);
      // Zones are gathered over all ground variants together, so a single variant carrying both
      // tags is enough; each zone found must still pass on its own.
      check_.That(!zones.empty(), name_ + ": no speed zone tagged \"" + tag + "\"");
      for (const BoxCollider* zone : zones) {
        check_.That(zone->GetComponent<SpeedControlScript>() != nullptr,
                    name_ + ": the zone " + zone->name() + " has no SpeedControlScript");
        Deep(*zone, "the zone");
      }
    }
  }

  void CheckSpecials(const GameObject& specials) {
    check_.That(specials.transform()->childCount() >= 1, name_ + ": no special obstacle variant");
    for (const Transform* variant : specials.transform()->children()) {
      const GameObject& v = *variant->gameObject();
      // Any one of the three hazard kinds will do, at any depth in the variant. Unlike the
      // obstacles under child 3, no tagged volume is asked for.
      check_.That(!v.GetComponentsInChildren<CeilingDropControllerScript>(true).empty() ||
                      !v.GetComponentsInChildren<DynamicObstacleScript>(true).empty() ||
                      !v.GetComponentsInChildren<CarSpeedSpawner>(true).empty(),
                  name_ + ": the special obstacle " + v.name() + " carries no hazard");
    }
  }

  void CheckObstacles(const GameObject& obstacles) {
    // The obstacle draws never repeat their last result: one variant would leave no choice.
    check_.That(obstacles.transform()->childCount() >= 2, name_ + ": fewer than two obstacle variants");
    for (const Transform* variant : obstacles.transform()->children()) {
      const GameObject& v = *variant->gameObject();
      check_.That(!v.GetComponentsInChildren<DynamicObstacleScript>(true).empty() ||
                      !v.GetComponentsInChildren<CarSpeedSpawner>(true).empty(),
                  name_ + ": the obstacle " + v.name() + " has no DynamicObstacleScript and no traffic");
      const std::vector<const BoxCollider*> volumes = VolumesTagged(v, "Obstacle");
      // This holds for traffic variants too: a spawner alone does not stand in for a tagged
      // volume.
      check_.That(!volumes.empty(), name_ + ": the obstacle " + v.name() + " has no volume tagged \"Obstacle\"");
      for (const BoxCollider* volume : volumes) Deep(*volume, "the obstacle volume");
    }
  }

  void CheckFinish(const GameObject& finish) {
    const std::vector<const BoxCollider*> lines = VolumesTagged(finish, "Finish Line");
    // The depth is measured only once a line is known to exist, because front() on an empty vector
    // is undefined.
    if (check_.That(!lines.empty(), name_ + ": no volume tagged \"Finish Line\" under child 4")) {
      Deep(*lines.front(), "the finish line");
    }
  }

  // Every group of at least two blocks, each a held body over a floor volume of the tile.
  void CheckFallingBlocks() {
    // Gathered once from the whole tile, since the floor under a block need not belong to the
    // block's own group.
    const std::vector<const BoxCollider*> floors = VolumesTagged(tile_, "Floor");
    for (const CeilingDropControllerScript* group : tile_.GetComponentsInChildren<CeilingDropControllerScript>(true)) {
      const Transform* g = group->transform();
      check_.That(g->childCount() >= 2, name_ + ": the falling blocks " + group->name() + " are fewer than two");
      for (const Transform* holder : g->children()) {
        const Transform* block = holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        const std::string what = name_ + ": " + group->name() + " / " + holder->name();
        // The remaining tests dereference the block, so a holder without one is reported and
        // skipped while its siblings are still checked.
        if (!check_.That(block && block->gameObject()->GetComponent<CeilingDropScript>(),
                         what + ": no falling block at its child 0")) {
          continue;
        }
        const Rigidbody* body = block->gameObject()->GetComponent<Rigidbody>();
        // Gravity does not move a kinematic body, so the block stays up until something releases
        // it.
        check_.That(body && body->isKinematic(), what + ": the block is not a body held kinematic");
        check_.That(!block->gameObject()->GetComponents<Collider>().empty(), what + ": the block has no collider");
        bool overFloor = false;
        // The test takes the block's world position, not its extents, and one floor beneath it is
        // enough.
        for (const BoxCollider* floor : floors) overFloor = overFloor || Covers(*floor, block->position());
        check_.That(overFloor, what + ": the block hangs over no volume tagged \"Floor\"");
      }
    }
  }

  const GameObject& tile_;
  int level_;
  // It can be zero or less when the vehicle is deeper than the road's longest step; every volume
  // then passes.
  float minDepth_;
  SceneCheck& check_;
  // Begins each message, so a failure tells which template it came from.
  std::string name_;
};

}  // namespace

// The larger of the two changes is added, not their sum. From a base of 40 with amounts 20 and
// -30, the brake zone wins and the result is 70; with 20 and -20 it is 60.
float StraightTopSpeed(float baseSpeed, float speedUpAmount, float slowDownAmount) {
  // With the manager's default slowDownAmount of -20 a brake zone speeds the road up too.
  return baseSpeed + Mathf::Max(speedUpAmount, -slowDownAmount);
}

void CheckStraightTemplate(const GameObject& tile, int level, float topSpeed, SceneCheck& check) {
  TemplateCheck(tile, level, LeastDepth(topSpeed), check).Run();
}

void CheckStraightRoad(const TileController* road, const GameObject* gameplayRoot, float topSpeed, SceneCheck& check) {
  if (!check.That(road != nullptr, "straight road: no TileController")) return;
  // Under the root it would be switched off and on at every run begin, and lose its state.
  check.That(!Under(road->transform(), gameplayRoot), "straight road: the controller is under the gameplay root");
  check.That(road->poolSize >= road->initialTileCount, "straight road: poolSize below initialTileCount");
  check.That(road->startTile && road->startTile->transform()->childCount() > 0,
             "straight road: no start tile with a child 0");
  // A wrong count does not end the check: the templates that are there are still examined below.
  check.That(road->tileTemplates.size() == TileController::kBackgroundLevels,
             "straight road: " + std::to_string(road->tileTemplates.size()) + " tile templates, not 10");
  for (std::size_t i = 0; i < road->tileTemplates.size(); ++i) {
    const GameObject* tile = road->tileTemplates[i].get();
    // An empty slot is reported and passed over, as the template check takes a reference.
    if (!check.That(tile != nullptr, "straight road: tileTemplates[" + std::to_string(i) + "] missing")) continue;
    // The slot decides the level, so order matters: slot 0 must hold "Background1" and slot 9
    // "Background10".
    CheckStraightTemplate(*tile, static_cast<int>(i) + 1, topSpeed, check);
  }
}

}  // namespace engine
