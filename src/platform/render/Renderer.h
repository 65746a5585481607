#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// What an empty slot list reads as.
inline const std::shared_ptr<Material> kNoMaterial;

// What every drawn component shares: an enabled flag (off = not drawn) and a list of
// material slots. `sharedMaterials` are the materials it draws with, as they are:
// writing to one of them changes every renderer that holds it.
class Renderer : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(Renderer, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
 public:
  Renderer() = default;
  // A clone holds the same materials as the original does now (its private copies
  // included, as shared ones) and owns none of them: its first `materials()` copies again.
  Renderer(const Renderer& other) : Behaviour(other), sharedMaterials(other.sharedMaterials) {}

  FIELD(Optional, std::vector<std::shared_ptr<Material>>, sharedMaterials);

  // Slot 0, or null when there are no slots. By reference: read every frame, a copy of
  // the handle would count its owners up and down each time.
  const std::shared_ptr<Material>& sharedMaterial() const {
    return sharedMaterials.empty() ? kNoMaterial : sharedMaterials.front();
  }

  // The renderer's own materials, slot by slot: a slot that still holds a material the
  // renderer does not own is replaced by a copy named "<name> (Instance)" first; later
  // calls return the same copies. The list is returned by value: changing which
  // material sits in a slot needs SetMaterials. Empty slots stay empty.
  std::vector<std::shared_ptr<Material>> materials();
  // Replaces the whole list; the given materials count as the renderer's own from now
  // on, so a later `materials()` returns them as they are.
  void SetMaterials(std::vector<std::shared_ptr<Material>> list);
  // The renderer's own copy of slot 0 by the same rule (the other slots are left
  // alone); null with a log line when there are no slots.
  std::shared_ptr<Material> material();

 private:
  bool Owns(const Material* m) const;
  void MakeOwn(std::shared_ptr<Material>& slot);
  void ForgetUnused();

  FIELD(State, std::vector<std::shared_ptr<Material>>, own_);
};

}  // namespace engine
