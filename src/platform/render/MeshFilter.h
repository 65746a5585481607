#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace engine {

// The mesh an object shows; replaced whole when a prop changes shape.
class MeshFilter final : public Component {
  ENGINE_COMPONENT(MeshFilter, Component)

 public:
  FIELD(Optional, std::shared_ptr<Mesh>, mesh);
};

}  // namespace engine
