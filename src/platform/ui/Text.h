/*
 * A graphic that adds two settings, the string and its colour, which starts out black.
 */
#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text, Graphic)

 public:
  FIELD(Setting, std::string, text);
  FIELD(Setting, Color, color) = Color::black();
};

}  // namespace engine
