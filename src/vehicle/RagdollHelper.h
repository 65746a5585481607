#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

enum class RagdollBlendState { animated = 0, ragdolled = 1, blendToAnim = 2 };

// One transform of the rider's hierarchy and its world pose when the ragdoll ended.
struct BoneSnapshot {
  Ref<Transform> bone;
  Vector3 savedPosition;
  Quaternion savedRotation;

  void RemapReferences(const ReferenceRemapper& remap) { remap(bone); }
};

// The rider of the player's vehicle model: switches its humanoid between animation and
// physics, and blends back from the pose the ragdoll came to rest in into the get-up
// animation. The blend runs after animation so that it overrides the animated pose.
class RagdollHelper : public Behaviour {
  ENGINE_COMPONENT(RagdollHelper, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, float, blendDuration) = 0.5f;
  // After the ragdoll ends: the rider object is re-placed and the blend weight stays 1.
  FIELD(Setting, float, realignWindow) = 0.05f;

  // --- state
  FIELD(State, RagdollBlendState, ragdollState) = RagdollBlendState::animated;
  FIELD(State, float, blendStartTime) = -100.0f;  // engine clock
  FIELD(State, Vector3, restHipsPosition);
  FIELD(State, Vector3, restHeadPosition);
  FIELD(State, Vector3, restFeetPosition);
  // Only the transforms that were active before the first frame.
  FIELD(State, std::vector<BoneSnapshot>, bones);
  FIELD(State, Ref<Animator>, animator);

  // --- engine hooks
  void Start() override;
  void LateUpdate() override;

  // --- operations
  // True while physics drives the bones or the rider blends back.
  bool ragdolled() const { return ragdollState != RagdollBlendState::animated; }
  // True only from animated, false only from ragdolled; other writes are ignored.
  void SetRagdolled(bool value);
  // Every rigid body of the rider's active hierarchy, its own object included.
  void SetKinematic(bool kinematic);

 private:
  Transform* Bone(HumanBodyBones bone) const;
  // Moves the rider object under the fallen hips, onto the floor, turned to the fallen heading.
  void Realign(Transform& hips);
  float BlendWeight(float now) const;

  FIELD(State, bool, reportedNoAnimator_) = false;
  FIELD(State, bool, reportedNoHips_) = false;

  // --- timed routines
};

}  // namespace engine
