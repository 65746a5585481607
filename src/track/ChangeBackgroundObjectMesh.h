#pragma once

#include "platform/render/MeshFilter.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// A background object: each time it is shown it takes the endless-mode background mesh
// during an endless run, and the level's background mesh otherwise (in the menus too,
// whatever the mode flag still says).
class ChangeBackgroundObjectMesh : public Behaviour {
  ENGINE_COMPONENT(ChangeBackgroundObjectMesh, Behaviour)

 public:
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
