#pragma once

namespace engine {

// The bones of a humanoid rig that game code looks up by role.
enum class HumanBodyBones {
  Hips,
  Spine,
  Chest,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  RightUpperArm,
  RightLowerArm,
  LeftUpperLeg,
  LeftLowerLeg,
  RightUpperLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  LeftToes,
  RightToes,
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::RightToes) + 1;

}  // namespace engine
