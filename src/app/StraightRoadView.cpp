#include "app/StraightRoadView.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "game/CasualGameManager.h"
#include "hazards/DynamicObstacleScript.h"
#include "hazards/NpcCarScript.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "scenes/common/GameSceneLayout.h"
#include "track/TileScript.h"

namespace engine {

namespace {

using Action = DynamicObstacleScript::ActionType;

// What reaches no higher than this, or starts above this, passes under or over the vehicle.
constexpr float kGround = 0.05f;
constexpr float kVehicleTop = layout::kVehicleSize.y + 0.3f;

// The pose of the obstacle's object t of the way through its action, as a local position and
// rotation under its parent; false for an action that moves nothing.
bool PoseAt(const DynamicObstacleScript& motion, float t, Vector3& position, Quaternion& rotation) {
  position = motion.startLocalPosition;
  rotation = motion.startLocalRotation;
  const Transform* parent = motion.transform()->parent();
  const Quaternion parentRotation = parent ? parent->rotation() : Quaternion::identity();
  Vector3 shift, turn;
  switch (motion.obstacleType) {
    case Action::MovingLeft: shift = Vector3(-motion.distance, 0.0f, 0.0f); break;
    case Action::MovingRight: shift = Vector3(motion.distance, 0.0f, 0.0f); break;
    case Action::MovingUp: shift = Vector3(0.0f, motion.distance, 0.0f); break;
    case Action::MovingDown: shift = Vector3(0.0f, -motion.distance, 0.0f); break;
    case Action::RotatingLeft: turn = Vector3(0.0f, -motion.rotationAngle, 0.0f); break;
    case Action::RotatingRight: turn = Vector3(0.0f, motion.rotationAngle, 0.0f); break;
    case Action::DropingLeft: turn = Vector3(0.0f, 0.0f, motion.rotationAngle); break;
    case Action::DropingRight: turn = Vector3(0.0f, 0.0f, -motion.rotationAngle); break;
    default: return false;
  }
  position = position + shift * t;
  if (turn.sqrMagnitude() > 0.0f) {
    const Quaternion start = parentRotation * motion.startLocalRotation;
    const Quaternion target = Quaternion::Euler(start.eulerAngles() + turn);
    rotation = Quaternion::Inverse(parentRotation) * Quaternion::Lerp(start, target, t);
  }
  return true;
}

}  // namespace

StraightRoadView::StraightRoadView(const GameScene& scene) : scene_(scene) {}

const std::vector<StraightRoadView::Part>& StraightRoadView::PartsOf(const GameObject& variant) {
  auto it = parts_.find(&variant);
  if (it != parts_.end()) return it->second;
  std::vector<Part> parts;
  for (const BoxCollider* box : variant.GetComponentsInChildren<BoxCollider>(true)) {
    if (!box->CompareTag("Obstacle")) continue;
    // A part with a body of its own moves by the physics, not with the road: a falling block.
    if (box->GetComponent<Rigidbody>()) continue;
    // A car drives across the road: the driver looks at where it will be.
    if (box->GetComponent<NpcCarScript>()) continue;
    parts.push_back({box, box->GetComponentInParent<DynamicObstacleScript>()});
  }
  return parts_.emplace(&variant, std::move(parts)).first->second;
}

const std::vector<StraightRoadView::Obstacle>& StraightRoadView::Obstacles() {
  obstacles_.clear();
  if (pool_.empty() && scene_.straightRoad && scene_.manager) {
    // The road's copies exist from the controller's creation on. It lays them as roots:
    // the whole scene is looked through only when no root holds one.
    const World& world = scene_.manager->world();
    auto isCopy = [](const TileScript* tile) {
      return tile && tile->gameObject()->name().find("(Clone)") != std::string::npos;
    };
    for (const Transform* root : world.roots()) {
      const TileScript* tile = root->gameObject()->GetComponent<TileScript>();
      if (isCopy(tile)) pool_.push_back(tile);
    }
    if (pool_.empty()) {
      for (const TileScript* tile : world.FindObjectsOfType<TileScript>(true)) {
        if (isCopy(tile)) pool_.push_back(tile);
      }
    }
  }
  for (const TileScript* tile : pool_) {
    if (!tile->gameObject()->activeInHierarchy()) continue;
    const GameObject* variant = tile->activeObstacle.get();
    if (variant && variant->activeInHierarchy()) Add(*variant);
  }
  std::sort(obstacles_.begin(), obstacles_.end(), [](const Obstacle& a, const Obstacle& b) {
    return a.nearZ != b.nearZ ? a.nearZ < b.nearZ : a.left < b.left;
  });
  return obstacles_;
}

void StraightRoadView::Add(const GameObject& variant) {
  for (const Part& part : PartsOf(variant)) {
    const BoxCollider& box = *part.box;
    const DynamicObstacleScript* motion = part.motion;
    if (!box.gameObject()->activeInHierarchy()) {
      // Hidden: a danger only as the bar an obstacle is still to show.
      const bool toShow = motion && motion->obstacleType == Action::EnableChild && !motion->activated &&
                          motion->childObject && box.transform()->IsChildOf(*motion->childObject->transform());
      if (!toShow) continue;
    }
    std::array<Vector3, 8> corners;
    int n = 0;
    for (const float x : {-0.5f, 0.5f}) {
      for (const float y : {-0.5f, 0.5f}) {
        for (const float z : {-0.5f, 0.5f}) {
          corners[static_cast<std::size_t>(n++)] =
              box.transform()->TransformPoint(box.center + Vector3::Scale(box.size, Vector3(x, y, z)));
        }
      }
    }
    Vector3 low = corners[0], high = corners[0];
    auto take = [&](Vector3 p) {
      low = Vector3(Mathf::Min(low.x, p.x), Mathf::Min(low.y, p.y), Mathf::Min(low.z, p.z));
      high = Vector3(Mathf::Max(high.x, p.x), Mathf::Max(high.y, p.y), Mathf::Max(high.z, p.z));
    };
    for (const Vector3& corner : corners) take(corner);

    // Where its action takes it: the whole way for one still to act, the end for one acting.
    const Transform* self = motion ? motion->transform() : nullptr;
    Vector3 end;
    Quaternion endRotation;
    if (self && PoseAt(*motion, 1.0f, end, endRotation)) {
      const Transform* parent = self->parent();
      const Vector3 scale = self->localScale();
      // Each corner in the object's own frame, the same at every pose.
      std::array<Vector3, 8> own;
      for (std::size_t i = 0; i < corners.size(); ++i) own[i] = Vector3::Scale(scale, self->InverseTransformPoint(corners[i]));
      for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        if (motion->activated && t < 1.0f) continue;
        Vector3 position = end;
        Quaternion rotation = endRotation;
        if (t < 1.0f) PoseAt(*motion, t, position, rotation);
        for (const Vector3& corner : own) {
          const Vector3 local = position + rotation * corner;
          take(parent ? parent->TransformPoint(local) : local);
        }
      }
    }
    if (high.y < kGround || low.y > kVehicleTop) continue;
    obstacles_.push_back({box.gameObject(), low.z, high.z, low.x, high.x});
  }
}

}  // namespace engine
