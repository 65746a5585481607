#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/world/WorldSystem.h"

namespace engine {

// Values every shader of the world reads by name ("_BendAmount", "_BendOrigin",
// "_BendFalloff"...): world.GetSystem<ShaderGlobals>().SetGlobalFloat("_BendFalloff", f).
// A colour and a vector under one name are the same four numbers, as a shader sees them.
class ShaderGlobals final : public WorldSystem {
 public:
  explicit ShaderGlobals(World&) {}

  // A small number standing for the name in this world, the same on every call; the
  // id overloads save the name lookup in per-frame writes.
  int PropertyToID(std::string_view name);

  void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
  void SetGlobalFloat(int id, float value);
  void SetGlobalVector(std::string_view name, const Vector4& value) { SetGlobalVector(PropertyToID(name), value); }
  void SetGlobalVector(int id, const Vector4& value);
  void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalColor(PropertyToID(name), value); }
  void SetGlobalColor(int id, const Color& value);

  // Values never set read as zero.
  float GetGlobalFloat(std::string_view name) const { return GetGlobalFloat(Find(name)); }
  float GetGlobalFloat(int id) const;
  Vector4 GetGlobalVector(std::string_view name) const { return GetGlobalVector(Find(name)); }
  Vector4 GetGlobalVector(int id) const;
  Color GetGlobalColor(std::string_view name) const { return GetGlobalColor(Find(name)); }
  Color GetGlobalColor(int id) const;

 private:
  struct Property {
    std::string name;
    float number = 0.0f;
    Vector4 vector;
  };
  int Find(std::string_view name) const;
  Property* At(int id);
  const Property* At(int id) const;

  std::vector<Property> properties_;  // indexed by id
};

}  // namespace engine
