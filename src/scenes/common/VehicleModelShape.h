#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector3.h"

namespace engine {

class Animator;
class GameObject;
class Material;
class Rigidbody;
class SceneCheck;
class Transform;
class World;

// The measures of a rider rig; the defaults are the game's. Positions are local to the
// bone above (the hips to the rig's "Root", the legs to the hips, x mirrored for the left).
struct RiderShapeOptions {
  Vector3 at{0.0f, 0.9f, -0.2f};  // in the vehicle model
  Vector3 hips{0.0f, 0.1f, 0.0f};
  Vector3 spine{0.0f, 0.3f, 0.0f};
  Vector3 head{0.0f, 0.35f, 0.0f};
  Vector3 leg{0.12f, -0.1f, 0.15f};
  Vector3 foot{0.0f, -0.5f, 0.1f};
  Vector3 toes{0.0f, -0.04f, 0.15f};
  float hipsMass = 3.0f;
  float headMass = 1.0f;
  float legMass = 1.5f;
  float footMass = 0.5f;
  float hipsHeight = 0.45f;
  float headRadius = 0.13f;
  Vector3 footSize{0.1f, 0.08f, 0.22f};
  // As saved, the limbs follow the animation until a crash lets them fall.
  bool kinematicBones = true;
  // The rider's animator: its default state and the length of "GetUpFromBack".
  std::string defaultState = "Idle";
  float getUpFromBackSeconds = 1.2f;
  // Off, the rig is built without its animator (and so without a bone map): a breach of
  // the model contract, for the tests of what a rider does without one.
  bool animator = true;
  // Off, the bone map leaves the toes out: a breach too, for a rig that stands on its feet.
  bool toesInBoneMap = true;
};

// The humanoid rider: the path Armature / Skeleton / Root / Hips leads to the hip bone; hips,
// head, legs and feet carry bodies with colliders, joined by joints to the bone above; the
// animator holds the rider's poses and maps the bones.
struct RiderShape {
  GameObject* rider = nullptr;
  Animator* animator = nullptr;
  Transform* hips = nullptr;
  Transform* head = nullptr;
  Transform* leftFoot = nullptr;
  Transform* rightFoot = nullptr;
  Transform* leftToes = nullptr;
  Transform* rightToes = nullptr;
  Rigidbody* hipsBody = nullptr;
};
RiderShape BuildRiderShape(World& world, GameObject* parent, const RiderShapeOptions& options = {});

// A vehicle model without its behaviours: 0 the mesh with its two wheel axles, 1 the rider,
// 2 the drive effect, 3 the damage effect (both hidden). Every renderer draws with `glow`,
// which the glow effect tints in the copies. The player's vehicle, the store's previews and
// the traffic clone it; the vehicle's level adds the axles' and the rider's behaviours.
struct VehicleModelShape {
  GameObject* model = nullptr;
  GameObject* mesh = nullptr;
  GameObject* frontAxle = nullptr;
  GameObject* rearAxle = nullptr;
  RiderShape rider;
};
VehicleModelShape BuildVehicleModelShape(World& world, GameObject* parent, int index,
                                         const std::shared_ptr<Material>& glow, const RiderShapeOptions& rider = {});

// The rider's part of the model contract: the animator with the ten poses and the bone map
// the ragdoll reads, the hip body at the end of the rig's path, the joints.
void CheckRiderShape(const GameObject& rider, const std::string& name, SceneCheck& check);
// The model contract of the model holder, the vehicle, the ragdoll and the store, but for
// the behaviours of the vehicle's level.
void CheckVehicleModelShape(const GameObject& model, const std::string& name, SceneCheck& check);

}  // namespace engine
