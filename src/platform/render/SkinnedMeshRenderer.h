#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine {

// A deformable mesh; its blend-shape weights are on the 0 to 100 scale but not clamped
// (the game's back-and-forth motion overshoots by a step).
class SkinnedMeshRenderer final : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer)

 public:
  FIELD(Optional, std::shared_ptr<Mesh>, sharedMesh);

  // An index outside the mesh's blend shapes is ignored (reads give 0), with one log
  // line per renderer: the game writes weights every frame.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;

 private:
  bool InRange(int index) const;

  FIELD(State, std::vector<float>, weights_);
  FIELD(State, bool, warned_) = false;
};

}  // namespace engine
