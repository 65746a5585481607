#pragma once

#include "platform/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its material slots.
class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace engine
