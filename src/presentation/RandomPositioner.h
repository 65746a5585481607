#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

class CasualGameManager;

// On every enable, offsets its creation-time local position by draws of the manager's seeded
// obstacle sequence, x, then y, then z: each enabled positioner takes at least three of the
// draws that also place the road's obstacles.
class RandomPositioner : public Behaviour {
  ENGINE_COMPONENT(RandomPositioner, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene
  // Offset ranges per axis, upper ends excluded; each needs two values or more.
  FIELD(Setting, int, minX) = 0;
  FIELD(Setting, int, maxX) = 0;
  FIELD(Setting, int, minY) = 0;
  FIELD(Setting, int, maxY) = 0;
  FIELD(Setting, int, minZ) = 0;
  FIELD(Setting, int, maxZ) = 0;

  // --- state
  FIELD(State, Vector3, startLocalPosition);
  FIELD(State, Ref<Transform>, cachedTransform);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations
  // Whether a range offers the two values the sequence needs to differ from its last draw.
  static bool RangeServes(int min, int max);

 private:
  float Offset(CasualGameManager& manager, int min, int max);

  FIELD(State, bool, reportedNarrowRange_) = false;
  FIELD(State, bool, reportedNoManager_) = false;

  // --- timed routines
};

}  // namespace engine
