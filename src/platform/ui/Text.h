#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  std::string text;
  Color color = Color::black();
};

}  // namespace engine
