/*
 * Keeps the world's shader values in a vector whose index is the property id. Entries are only
 * ever appended, so an id stays valid for the life of the object. Setting by name registers the
 * name, while reading by name goes through Find and adds nothing.
 */
#include "platform/render/ShaderGlobals.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

int ShaderGlobals::Find(std::string_view name) const {
  for (std::size_t i = 0; i < properties_.size(); ++i) {
    if (properties_[i].name == name) return static_cast<int>(i);
  }
  // The const At accepts -1 and returns null, which is how reading an unknown name gives zero.
  return -1;
}

int ShaderGlobals::PropertyToID(std::string_view name) {
  const int found = Find(name);
  if (found >= 0) return found;
  properties_.push_back(Property{std::string(name), 0.0f, Vector4::zero()});
  return static_cast<int>(properties_.size()) - 1;
}

// The pointer is for immediate use: a later PropertyToID may grow the vector and move its entries.
ShaderGlobals::Property* ShaderGlobals::At(int id) {
  if (id >= 0 && id < static_cast<int>(properties_.size())) return &properties_[static_cast<std::size_t>(id)];
  Debug::LogWarning("ShaderGlobals: unknown property id " + std::to_string(id) + "; value ignored");
  return nullptr;
}

const ShaderGlobals::Property* ShaderGlobals::At(int id) const {
  return id >= 0 && id < static_cast<int>(properties_.size()) ? &properties_[static_cast<std::size_t>(id)] : nullptr;
}

void ShaderGlobals::SetGlobalFloat(int id, float value) {
  if (Property* p = At(id)) p->number = value;
}

void ShaderGlobals::SetGlobalVector(int id, const Vector4& value) {
  if (Property* p = At(id)) p->vector = value;
}

void ShaderGlobals::SetGlobalColor(int id, const Color& value) {
  // Shares storage with SetGlobalVector, so the later write wins; the float under the same name is
  // kept apart.
  if (Property* p = At(id)) p->vector = {value.r, value.g, value.b, value.a};
}

float ShaderGlobals::GetGlobalFloat(int id) const {
  const Property* p = At(id);
  return p ? p->number : 0.0f;
}

Vector4 ShaderGlobals::GetGlobalVector(int id) const {
  const Property* p = At(id);
  return p ? p->vector : Vector4::zero();
}

Color ShaderGlobals::GetGlobalColor(int id) const {
  const Property* p = At(id);
  return p ? Color(p->vector.x, p->vector.y, p->vector.z, p->vector.w) : Color::clear();
}

}  // namespace engine
