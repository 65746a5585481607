/*
 * Gives a renderer private copies of shared materials on demand. own_ lists the materials that
 * count as its own, and each public call here that changes a slot ends by dropping from own_
 * whatever no slot holds any more.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

bool Renderer::Owns(const Material* m) const {
  return std::any_of(own_.begin(), own_.end(), [m](const auto& o) { return o.get() == m; });
}

void Renderer::MakeOwn(std::shared_ptr<Material>& slot) {
  // Slots are handled one at a time: two slots sharing one foreign material end up with two
  // separate copies.
  if (!slot || Owns(slot.get())) return;
  // The slot is a reference into sharedMaterials, so the renderer draws with the copy from now on.
  slot = std::make_shared<Material>(slot->name + " (Instance)", *slot);
  own_.push_back(slot);
}

// Copies that left the list are let go, so repeated round trips do not pile up.
void Renderer::ForgetUnused() {
  std::erase_if(own_, [this](const auto& o) {
    return std::find(sharedMaterials.begin(), sharedMaterials.end(), o) == sharedMaterials.end();
  });
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (auto& slot : sharedMaterials) MakeOwn(slot);
  ForgetUnused();
  return sharedMaterials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
  sharedMaterials = std::move(list);
  for (const auto& m : sharedMaterials) {
    // The Owns test keeps a material given in several slots from being listed twice.
    if (m && !Owns(m.get())) own_.push_back(m);
  }
  ForgetUnused();
}

std::shared_ptr<Material> Renderer::material() {
  if (sharedMaterials.empty()) {
    Debug::LogWarning("Renderer on " + (gameObject() ? name() : std::string("?")) + " has no material slot");
    return nullptr;
  }
  MakeOwn(sharedMaterials.front());
  ForgetUnused();
  return sharedMaterials.front();
}

}  // namespace engine
