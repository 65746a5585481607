#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Pushes set fog and background colours every frame: the main colour and "_FogColor" of
// one material and the background of one camera. Written every frame, they win over what
// the manager's theme sets on that material and camera.
class TestForFogChange : public Behaviour {
  ENGINE_COMPONENT(TestForFogChange, Behaviour)

 public:
  // --- set by the scene
  // The fog colour, and the camera's background.
  FIELD(Setting, Color, fogColor);
  FIELD(Setting, Color, materialColor);
  FIELD(Required, std::shared_ptr<Material>, targetMaterial);
  FIELD(Required, Ref<Camera>, backgroundCamera);

  // --- state

  // --- engine hooks
  void Awake() override;
  void Update() override;

  // --- operations

  // --- timed routines
};

}  // namespace engine
