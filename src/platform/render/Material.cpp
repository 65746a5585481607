/*
 * Stores a material's named colours and floats. Two colour names lead to plain fields and the
 * others to a map, so the setter, getter and presence test must agree on those two names. Colours
 * and floats live in separate maps, so one name can hold both.
 */
#include "platform/render/Material.h"

namespace engine {

namespace {
constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kEmissionColor = "_EmissionColor";
}  // namespace

void Material::SetColor(std::string_view property, Color value) {
  // The reserved names are tested before the map, so colours_ never gets a second, stale entry for
  // them.
  if (property == kMainColor) {
    color = value;
  } else if (property == kEmissionColor) {
    emissionColor = value;
  } else if (auto it = colors_.find(property); it != colors_.end()) {
    it->second = value;
  } else {
    // Lookups work on the string_view itself; a std::string is built only when a name is first
    // stored.
    colors_.emplace(std::string(property), value);
  }
}

Color Material::GetColor(std::string_view property) const {
  if (property == kMainColor) return color;
  if (property == kEmissionColor) return emissionColor;
  auto it = colors_.find(property);
  return it != colors_.end() ? it->second : Color::clear();
}

bool Material::HasColor(std::string_view property) const {
  return property == kMainColor || property == kEmissionColor || colors_.find(property) != colors_.end();
}

void Material::SetFloat(std::string_view property, float value) {
  if (auto it = floats_.find(property); it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace(std::string(property), value);
  }
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it != floats_.end() ? it->second : 0.0f;
}

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

}  // namespace engine
