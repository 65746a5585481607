/*
 * Moves a rider between animation and physics through three states. Starting the ragdoll frees the
 * bodies and stops the animator; ending it freezes them, saves every bone's world pose and starts
 * a get-up animation. From then on each late update first re-places the rider object under the
 * saved hips, for a short window, and then blends the bones from the saved pose to the animated
 * one. When the blend weight reaches zero the rider counts as animated and can fall again.
 */
#include "vehicle/RagdollHelper.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

namespace {

// Drops the height so that headings are compared on the ground plane only.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// The turn that brings the animated heading onto the fallen one, about up only: a heading
// of no length gives no turn, and opposite headings turn about up instead of flipping.
Quaternion HeadingTurn(Vector3 animatedDirection, Vector3 ragdollDirection) {
  const Vector3 from = animatedDirection.normalized();
  const Vector3 to = ragdollDirection.normalized();
  if (from == Vector3::zero() || to == Vector3::zero()) return Quaternion::identity();
  // Exactly opposite directions have no unique turning axis, so up is chosen here. The threshold
  // catches headings within about 0.8 degrees of opposite.
  if (Vector3::Dot(from, to) < -0.9999f) return Quaternion::AngleAxis(180.0f, Vector3::up());
  return Quaternion::FromToRotation(from, to);
}

}  // namespace

void RagdollHelper::Start() {
  // Kinematic bodies leave the bones to the animator until a ragdoll is asked for.
  SetKinematic(true);
  // A rider cloned from one that already ran would otherwise carry its list twice.
  bones.clear();
  for (Transform* bone : GetComponentsInChildren<Transform>())
    bones.push_back({bone, bone->position(), bone->rotation()});
  animator = GetComponent<Animator>();
  if (!animator && !reportedNoAnimator_) {
    reportedNoAnimator_ = true;
    Debug::LogWarning("RagdollHelper: no Animator on " + name() + "; the rider cannot get up");
  }
}

void RagdollHelper::SetKinematic(bool kinematic) {
  for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) body->SetIsKinematic(kinematic);
}

Transform* RagdollHelper::Bone(HumanBodyBones bone) const {
  return animator ? animator->GetBoneTransform(bone) : nullptr;
}

void RagdollHelper::SetRagdolled(bool value) {
  if (value) {
    if (ragdollState != RagdollBlendState::animated) return;
    SetKinematic(false);
    if (animator) animator->SetEnabled(false);
    ragdollState = RagdollBlendState::ragdolled;
    return;
  }
  if (ragdollState != RagdollBlendState::ragdolled) return;
  // The bodies are frozen before the poses are read, and the poses are read before the re-enabled
  // animator next writes to the bones; otherwise the blend would start from the wrong pose.
  SetKinematic(true);
  blendStartTime = world().time().time();
  if (animator) animator->SetEnabled(true);
  ragdollState = RagdollBlendState::blendToAnim;
  for (BoneSnapshot& snapshot : bones) {
    if (!snapshot.bone) continue;
    snapshot.savedRotation = snapshot.bone->rotation();
    snapshot.savedPosition = snapshot.bone->position();
  }

  Transform* hips = Bone(HumanBodyBones::Hips);
  Transform* head = Bone(HumanBodyBones::Head);
  Transform* leftToes = Bone(HumanBodyBones::LeftToes);
  Transform* rightToes = Bone(HumanBodyBones::RightToes);
  // A rig without toes stands on its feet.
  if (!leftToes || !rightToes) {
    leftToes = Bone(HumanBodyBones::LeftFoot);
    rightToes = Bone(HumanBodyBones::RightFoot);
  }
  if ((!hips || !head || !leftToes || !rightToes) && !reportedNoHips_) {
    reportedNoHips_ = true;
    Debug::LogWarning("RagdollHelper: the rider " + name() +
                      " lacks a hips, head or foot bone; it gets up where it is, without turning");
  }
  const Vector3 self = transform()->position();
  restFeetPosition = leftToes && rightToes ? (leftToes->position() + rightToes->position()) * 0.5f : self;
  // No head: a heading of no length, so the realignment does not turn the rider.
  restHeadPosition = head ? head->position() : restFeetPosition;
  restHipsPosition = hips ? hips->position() : self;

  if (!animator) return;
  // Hips whose forward axis points upward mean the rider lies on its back. A forward y of 0.7
  // picks the back animation; zero, a negative value or missing hips picks the belly one.
  const bool onBack = hips && hips->forward().y > 0.0f;
  animator->SetBool(onBack ? "GetUpFromBack" : "GetUpFromBelly", true);
}

void RagdollHelper::LateUpdate() {
  // Raised by the end of the ragdoll for this one frame's animator update only.
  if (animator) {
    animator->SetBool("GetUpFromBelly", false);
    animator->SetBool("GetUpFromBack", false);
  }
  if (ragdollState != RagdollBlendState::blendToAnim) return;

  const float now = world().time().time();
  Transform* hips = Bone(HumanBodyBones::Hips);
  // Has to run before the blend: moving the rider object carries all its bones along, and the
  // blend then writes their saved world poses over that. The weight is still 1 in this window, so
  // the shift does not show.
  if (now <= blendStartTime + realignWindow && hips) Realign(*hips);

  const float weight = BlendWeight(now);
  Transform* self = transform();
  for (BoneSnapshot& snapshot : bones) {
    Transform* bone = snapshot.bone.get();
    // The rider object is in the list too; blending it would pull it back to its old rotation and
    // undo the realignment.
    if (!bone || bone == self) continue;
    // Only the hips blend in position. The other bones blend in rotation alone, so they keep their
    // distances to their parents.
    if (bone == hips) bone->SetPosition(Vector3::Lerp(bone->position(), snapshot.savedPosition, weight));
    bone->SetRotation(Quaternion::Slerp(bone->rotation(), snapshot.savedRotation, weight));
  }
  // The clamp returns exactly zero once the blend time is over, so the exact comparison is
  // reached.
  if (weight == 0.0f) ragdollState = RagdollBlendState::animated;
}

float RagdollHelper::BlendWeight(float now) const {
  // No blend time: the saved pose holds through the realignment, then animation at once.
  if (blendDuration <= 0.0f) return now <= blendStartTime + realignWindow ? 1.0f : 0.0f;
  // With a start at 10 s, a window of 0.05 and a duration of 0.5, the weight is 1 until 10.05, 0.5
  // at 10.30 and 0 from 10.55 on.
  return Mathf::Clamp01(1.0f - (now - blendStartTime - realignWindow) / blendDuration);
}

void RagdollHelper::Realign(Transform& hips) {
  Transform& self = *transform();
  // Shifts the rider by the gap between saved and animated hips: saved at x 5, animated at x 3 and
  // a root at x 2 give a root at x 4.
  const Vector3 root = self.position() + (restHipsPosition - hips.position());

  // Zero is the lowest floor: no hit, or hits below it, leave the rider at height 0.
  float floor = 0.0f;
  if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) {
    for (const RaycastHit& hit : physics->RaycastAll(root, Vector3::down())) {
      // The ray starts within the rider, so its own colliders are skipped; counting them would
      // lift it onto itself.
      if (!hit.collider || hit.collider->transform()->IsChildOf(self)) continue;
      // The highest hit wins: surfaces at 0.2 and 1.5 give 1.5.
      floor = Mathf::Max(floor, hit.point.y);
    }
  }
  self.SetPosition({root.x, floor, root.z});

  Transform* head = Bone(HumanBodyBones::Head);
  Transform* leftFoot = Bone(HumanBodyBones::LeftFoot);
  Transform* rightFoot = Bone(HumanBodyBones::RightFoot);
  if (!head || !leftFoot || !rightFoot) return;
  const Vector3 ragdollDirection = Flat(restHeadPosition - restFeetPosition);
  const Vector3 animatedDirection = Flat(head->position() - (leftFoot->position() + rightFoot->position()) * 0.5f);
  self.SetRotation(self.rotation() * HeadingTurn(animatedDirection, ragdollDirection));
}

}  // namespace engine
