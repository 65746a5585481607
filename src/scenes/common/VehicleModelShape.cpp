/*
 * Builds the vehicle model with its rider rig and checks that a model has the shape its users rely
 * on. BuildVehicleModelShape makes the mesh, the rider and the two effects in that order, and
 * CheckVehicleModelShape finds them again by child index, so the order of creation is part of the
 * contract. BuildRiderShape works from the hips outward, since a joint needs the body it connects
 * to, and fills the animator's bone map on the way. The checks look only at the finished objects
 * and never at the build options.
 */
#include "scenes/common/VehicleModelShape.h"

#include <utility>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"
#include "scenes/common/SceneAssets.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"

namespace engine {

namespace {

// Makes the object a ragdoll bone: a body of the given mass and, unless `connectedTo` is null, a
// joint to that body. The hips pass null because the other bodies hang from them. The collider is
// left to the caller, as its shape differs from bone to bone.
Rigidbody* Bone(GameObject* bone, float mass, bool kinematic, Rigidbody* connectedTo) {
  // Falls onto the road's solid boxes, through its volumes.
  bone->SetLayer(layers::Rider);
  auto* body = bone->AddComponent<Rigidbody>();
  body->mass = mass;
  if (kinematic) body->SetIsKinematic(true);
  if (connectedTo) bone->AddComponent<CharacterJoint>()->connectedBody = connectedTo;
  return body;
}

// Created under the model like its other children and switched off once its particle system is in
// place; CheckVehicleModelShape fails a model whose effects are shown.
void Effect(World& world, const std::string& name, GameObject* model, Vector3 at, Color color) {
  GameObject* effect = MakeObject(world, name, model, at);
  effect->AddComponent<ParticleSystem>()->startColor = color;
  effect->SetActive(false);
}

// Goes by the material's name and not its pointer, so a copy that keeps the name still counts.
// Empty slots are skipped.
bool HasPlayerGlow(const Renderer& renderer) {
  for (const auto& material : renderer.sharedMaterials) {
    if (material && material->name == "PlayerGlow") return true;
  }
  return false;
}

}  // namespace

RiderShape BuildRiderShape(World& world, GameObject* parent, const RiderShapeOptions& o) {
  RiderShape rig;
  rig.rider = MakeObject(world, "Rider", parent, o.at);
  // Stays null when the option is off; the bone map is then skipped, while bodies, colliders and
  // joints are built all the same.
  Animator* animator = nullptr;
  if (o.animator) {
    animator = rig.rider->AddComponent<Animator>();
    animator->SetController(MakeRiderController(o.getUpFromBackSeconds, o.defaultState));
  }
  rig.animator = animator;

  // The calls run from the inside out: Armature under the rider, then Skeleton, then Root. With
  // the hips below, this is the path 0 / 0 / 0 / 0 that CheckRiderShape walks, so no sibling may
  // come before any of them.
  GameObject* root = MakeObject(world, "Root", MakeObject(world, "Skeleton", MakeObject(world, "Armature", rig.rider)));
  GameObject* hips = MakeObject(world, "Hips", root, o.hips);
  rig.hipsBody = Bone(hips, o.hipsMass, o.kinematicBones, nullptr);
  auto* hipsShape = hips->AddComponent<CapsuleCollider>();
  hipsShape->radius = 0.15f;
  hipsShape->height = o.hipsHeight;

  GameObject* spine = MakeObject(world, "Spine", hips, o.spine);
  GameObject* head = MakeObject(world, "Head", spine, o.head);
  // The spine has no body, so the head's joint reaches past it to the hips.
  Bone(head, o.headMass, o.kinematicBones, rig.hipsBody);
  head->AddComponent<SphereCollider>()->radius = o.headRadius;
  rig.hips = hips->transform();
  rig.head = head->transform();

  if (animator) {
    animator->SetBoneTransform(HumanBodyBones::Hips, rig.hips);
    animator->SetBoneTransform(HumanBodyBones::Spine, spine->transform());
    animator->SetBoneTransform(HumanBodyBones::Head, rig.head);
  }
  // One row for each leg. `sign` mirrors the leg's x, so the default 0.12 becomes -0.12 on the
  // left, and the two out pointers name the fields of `rig` that the loop fills.
  const struct {
    const char* side;
    float sign;
    HumanBodyBones leg, foot, toes;
    Transform** footOut;
    Transform** toesOut;
  } legs[] = {
      {"Left", -1.0f, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftFoot, HumanBodyBones::LeftToes, &rig.leftFoot,
       &rig.leftToes},
      {"Right", 1.0f, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightFoot, HumanBodyBones::RightToes,
       &rig.rightFoot, &rig.rightToes},
  };
  for (const auto& side : legs) {
    const Vector3 legAt(o.leg.x * side.sign, o.leg.y, o.leg.z);
    GameObject* leg = MakeObject(world, std::string(side.side) + "UpperLeg", hips, legAt);
    Rigidbody* legBody = Bone(leg, o.legMass, o.kinematicBones, rig.hipsBody);
    auto* legShape = leg->AddComponent<CapsuleCollider>();
    legShape->radius = 0.07f;
    legShape->height = 0.5f;
    // Centred half its height below the hip joint, the capsule hangs from the leg's origin down to
    // -0.5, the y of the default foot. A different foot offset does not change it.
    legShape->center = Vector3(0.0f, -0.25f, 0.0f);
    GameObject* foot = MakeObject(world, std::string(side.side) + "Foot", leg, o.foot);
    Bone(foot, o.footMass, o.kinematicBones, legBody);
    foot->AddComponent<BoxCollider>()->size = o.footSize;
    GameObject* toes = MakeObject(world, std::string(side.side) + "Toes", foot, o.toes);
    *side.footOut = foot->transform();
    *side.toesOut = toes->transform();
    // The feet and toes are stored before this, so a rig without an animator still returns them.
    if (!animator) continue;
    animator->SetBoneTransform(side.leg, leg->transform());
    animator->SetBoneTransform(side.foot, foot->transform());
    if (o.toesInBoneMap) animator->SetBoneTransform(side.toes, toes->transform());
  }
  return rig;
}

VehicleModelShape BuildVehicleModelShape(World& world, GameObject* parent, int index,
                                         const std::shared_ptr<Material>& glow, const RiderShapeOptions& rider) {
  VehicleModelShape shape;
  const std::string name = "Vehicle" + std::to_string(index);
  shape.model = MakeObject(world, name, parent);

  shape.mesh = MakeObject(world, "Mesh", shape.model, Vector3(0.0f, 0.4f, 0.0f));
  shape.mesh->AddComponent<MeshFilter>()->mesh = Mesh::Box();
  auto paint = std::make_shared<Material>(name + " Paint");
  // The hue steps by 0.13 with the index, so neighbouring vehicles differ: 0 for index 0, 0.13 for
  // index 1, 0.26 for index 2.
  paint->color = Color::HSVToRGB(0.13f * static_cast<float>(index), 0.7f, 0.9f);
  // The shared glow comes first and the model's own paint second. CheckVehicleModelShape looks for
  // the glow on each renderer, which is why the axles below get it too.
  shape.mesh->AddComponent<MeshRenderer>()->sharedMaterials = {glow, paint};
  GameObject** axles[] = {&shape.frontAxle, &shape.rearAxle};
  const std::pair<const char*, float> axleAt[] = {{"FrontAxle", 0.8f}, {"RearAxle", -0.8f}};
  for (int i = 0; i < 2; ++i) {
    // The axles are children of the mesh, so the offsets add up: 0.4 - 0.1 puts them 0.3 above the
    // model's origin.
    GameObject* axle = MakeObject(world, axleAt[i].first, shape.mesh, Vector3(0.0f, -0.1f, axleAt[i].second));
    axle->AddComponent<MeshFilter>()->mesh = Mesh::Cylinder();
    axle->AddComponent<MeshRenderer>()->sharedMaterials = {glow};
    *axles[i] = axle;
  }

  shape.rider = BuildRiderShape(world, shape.model, rider);

  Effect(world, "DriveEffect", shape.model, Vector3(0.0f, 0.3f, -1.2f), Color(1.0f, 0.7f, 0.2f, 1.0f));
  Effect(world, "DamageEffect", shape.model, Vector3(0.0f, 0.8f, 0.0f), Color(0.3f, 0.3f, 0.3f, 1.0f));
  return shape;
}

void CheckRiderShape(const GameObject& rider, const std::string& name, SceneCheck& check) {
  const Animator* animator = rider.GetComponent<Animator>();
  // The block runs only when the whole condition holds, so the animator is there and
  // `layers.front()` has a layer to give.
  if (check.That(animator && animator->controller() && !animator->controller()->layers.empty(),
                 name + ": the rider has no animator with a layer")) {
    const AnimatorLayer& layer = animator->controller()->layers.front();
    for (const char* state : {"Idle", "Sitting", "Driving", "Riding_Low", "Riding_Normal", "Heroic_Pose", "Wave2",
                              "Couch_Controller", "Floater_Hug", "T-Pose"}) {
      check.That(layer.FindState(state) != nullptr, name + ": the rider's animator has no state \"" + state + "\"");
    }
    const struct {
      const char* name;
      HumanBodyBones bone;
    } bones[] = {{"hips", HumanBodyBones::Hips},          {"head", HumanBodyBones::Head},
                 {"left foot", HumanBodyBones::LeftFoot}, {"right foot", HumanBodyBones::RightFoot},
                 {"left toes", HumanBodyBones::LeftToes}, {"right toes", HumanBodyBones::RightToes}};
    for (const auto& b : bones) {
      check.That(animator->GetBoneTransform(b.bone) != nullptr, name + ": the rider's bone map has no " + b.name);
    }
  }
  // Walked even when the animator test has failed, so one run can report a missing animator and a
  // broken bone path together.
  const Transform* hips = PathOf(&rider, {0, 0, 0, 0});
  check.That(hips && hips->gameObject()->GetComponent<Rigidbody>(), name + ": no hip body at rider / 0 / 0 / 0 / 0");
  check.That(!rider.GetComponentsInChildren<CharacterJoint>(true).empty(), name + ": the rider has no joints");
}

void CheckVehicleModelShape(const GameObject& model, const std::string& name, SceneCheck& check) {
  // Stops here when children are missing, because children 0 to 3 are used below without a null
  // test.
  if (!check.That(model.transform()->childCount() >= 4,
                  name + ": fewer than 4 children (mesh, rider, drive effect, damage effect)")) {
    return;
  }
  const GameObject* mesh = ChildAt(&model, 0)->gameObject();
  check.That(mesh->GetComponent<Renderer>() != nullptr, name + ": the mesh at child 0 has no renderer");
  for (const Renderer* renderer : model.GetComponentsInChildren<Renderer>(true)) {
    check.That(HasPlayerGlow(*renderer), name + ": renderer " + renderer->name() + " has no \"PlayerGlow\" material");
  }
  CheckRiderShape(*ChildAt(&model, 1)->gameObject(), name, check);
  check.That(!ChildAt(&model, 2)->gameObject()->activeSelf(), name + ": the drive effect at child 2 is shown");
  check.That(!ChildAt(&model, 3)->gameObject()->activeSelf(), name + ": the damage effect at child 3 is shown");
}

}  // namespace engine
