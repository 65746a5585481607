#pragma once

#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"
#include "track/CameraAnchorRig.h"

namespace engine {

// The camera rig: whenever the requested anchor index (positionIndex, written by the
// road's theme trigger) changes, a transition starts that eases the rig toward that anchor
// for about 4 x transitionTime seconds, by the engine's frame time. Earlier transitions
// are not stopped, and every running one eases toward the anchor requested now; none
// snaps the rig onto its anchor.
class cameraPositionChange : public CameraAnchorRig {
  ENGINE_COMPONENT(cameraPositionChange, CameraAnchorRig)

 public:
  // Indices 0 to 10: the start, then one per background level.
  static constexpr int kAnchors = 11;

  // --- set by the scene
  FIELD(Required, std::vector<Ref<Transform>>, cameraPositions);
  // Both the length of a transition and the strength of its pull on the position.
  FIELD(Setting, float, transitionTime) = 1.0f;

  // --- state
  // The index the last transition was started for.
  FIELD(State, int, currentPositionIndex) = 0;
  FIELD(State, Ref<Transform>, cachedTransform);

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

 private:
  // The anchor requested now, or null (logged once per index) when there is none.
  Transform* RequestedAnchor();

  FIELD(State, std::vector<int>, reportedMissing_);

  // --- timed routines
  Routine MoveToPositionRoutine();
};

}  // namespace engine
