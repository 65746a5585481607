#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Gives its renderer's own copy of the material the colour of another material, with a fixed
// alpha, each time it is enabled; later changes of the source are not followed.
class ColorCopier : public Behaviour {
  ENGINE_COMPONENT(ColorCopier, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene
  FIELD(Required, std::shared_ptr<Material>, sourceMaterial);
  // Written as it stands: 85, not 85/255.
  FIELD(Setting, float, alpha) = 85.0f;

  // --- state
  // The renderer's own copy, taken at creation.
  FIELD(State, std::shared_ptr<Material>, ownMaterial);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
