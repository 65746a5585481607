#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// Text shown in the 3D scene.
class TextMesh final : public Component {
  ENGINE_COMPONENT(TextMesh, Component)

 public:
  FIELD(Setting, std::string, text);
  FIELD(Setting, Color, color) = Color::white();
};

}  // namespace engine
