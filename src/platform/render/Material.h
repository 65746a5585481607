#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

// Surface settings asset, held by std::shared_ptr: every renderer that holds the same
// pointer shows the same values. Named values are what shaders read ("_FogColor"...).
class Material {
 public:
  explicit Material(std::string materialName = "New Material") : name(std::move(materialName)) {}
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;
  // The values of `source` under another name (how a renderer makes its own copy).
  Material(std::string copyName, const Material& source) : Material(source) { name = std::move(copyName); }

  std::string name;
  Color color = Color::white();
  Color emissionColor = Color::black();
  Vector2 mainTextureOffset;

  // "_Color" and "_EmissionColor" are the two fields above under their shader names, so
  // a shader and the game never see different main colours.
  void SetColor(std::string_view property, Color value);
  // A colour never set reads as clear (0, 0, 0, 0).
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;

  void SetFloat(std::string_view property, float value);
  // A float never set reads as 0.
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
