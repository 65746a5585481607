#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Before its first frame gives the mesh holder on its first child one of its meshes, at random.
class FoodRandomizer : public Behaviour {
  ENGINE_COMPONENT(FoodRandomizer, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene
  FIELD(Required, std::vector<std::shared_ptr<Mesh>>, meshes);

  // --- state

  // --- engine hooks
  void Start() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
