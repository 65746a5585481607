#pragma once

#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Moves two blend-shape weights of its skinned mesh back and forth between about 1 and 100,
// a fixed step a frame whatever the frame time; each starts at a random weight and way.
class BlendShapesScript : public Behaviour {
  ENGINE_COMPONENT(BlendShapesScript, Behaviour)

 public:
  // --- set by the scene
  FIELD(Setting, bool, animate) = true;
  // Weight change a frame, sign included; a random half of them turn round at creation.
  FIELD(Setting, float, step0) = 2.0f;
  FIELD(Setting, float, step1) = 2.0f;

  // --- state
  // Taken at creation.
  FIELD(State, Ref<SkinnedMeshRenderer>, skinnedMesh);
  // On the engine's 0 to 100 scale; the turn is tested before the step, so a weight passes
  // a bound by up to one step.
  FIELD(State, float, weight0) = 0.0f;
  FIELD(State, float, weight1) = 0.0f;

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
