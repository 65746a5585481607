/*
 * Plays the chosen pose when enabled and again in the next update after a replay request.
 */
#include "vehicle/SpaceMan_AnimationController.h"

#include <array>

#include "platform/core/Log.h"

namespace engine {

namespace {
// The order must match the values of CharacterPose, which index this table: Wave is 6 and plays
// "Wave2".
constexpr std::array<const char*, 10> kPoseStates = {
    "Idle",        "Sitting", "Driving",          "Riding_Low",  "Riding_Normal",
    "Heroic_Pose", "Wave2",   "Couch_Controller", "Floater_Hug", "T-Pose",
};
}  // namespace

void SpaceMan_AnimationController::Awake() { animator = GetComponent<Animator>(); }

void SpaceMan_AnimationController::OnEnable() { PlayPose(); }

void SpaceMan_AnimationController::Update() {
  if (!replayPose) return;
  PlayPose();
  // Cleared after playing, so one request restarts the pose once instead of holding it at its
  // first frame.
  replayPose = false;
}

void SpaceMan_AnimationController::PlayPose() {
  const int index = static_cast<int>(pose);
  // The scene's number is checked before it indexes the table.
  if (index < 0 || index >= static_cast<int>(kPoseStates.size())) return;
  if (!animator) {
    if (!reportedNoAnimator_) {
      reportedNoAnimator_ = true;
      Debug::LogWarning("SpaceMan_AnimationController: no Animator on " + name() + "; the pose is not played");
    }
    return;
  }
  animator->Play(kPoseStates[static_cast<std::size_t>(index)], 0, 0.0f);
}

}  // namespace engine
