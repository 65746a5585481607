#pragma once

#include "platform/render/MeshFilter.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// A road detail on a tile variant: each time it is shown it takes, by a draw of the
// manager's road-variation sequence, the road detail mesh of the current level (or endless
// stage) or, for 8 draws in 20, that of the next one.
class roadDetailScript : public Behaviour {
  ENGINE_COMPONENT(roadDetailScript, Behaviour)

 public:
  // Draws 0 to 11 keep the current mesh, 12 to 19 take the next one.
  static constexpr int kVariations = 20;
  static constexpr int kLastCurrentDraw = 11;

  // --- set by the scene

  // --- state
  // Of its own object, taken at creation.
  FIELD(State, Ref<MeshFilter>, meshFilter);

  // --- engine hooks
  bool receivesFrameHooks() const override { return false; }
  void Awake() override;
  void OnEnable() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
