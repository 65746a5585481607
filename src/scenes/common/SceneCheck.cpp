/*
 * Gathers failed checks as text and finds objects by child index. Breaches go through
 * SceneCheck::That, which appends them, so the list keeps the order in which the checks ran.
 * CheckRequiredFields feeds it from a walk of the whole object tree, each object before its
 * children.
 */
#include "scenes/common/SceneCheck.h"

#include <algorithm>

#include "platform/scene/FieldCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

bool SceneCheck::That(bool holds, const std::string& breach) {
  if (!holds) breaches_.push_back(breach);
  return holds;
}

std::string SceneCheck::Report() const {
  std::string report;
  for (const std::string& breach : breaches_) report += breach + "\n";
  return report;
}

Transform* ChildAt(const GameObject* object, int index) {
  if (!object) return nullptr;
  Transform* t = object->transform();
  return index >= 0 && index < t->childCount() ? t->GetChild(index) : nullptr;
}

// An empty path gives the object's own transform; {0, 2} gives the third child of the first child.
// The first index that does not exist ends the walk with null.
Transform* PathOf(const GameObject* object, std::initializer_list<int> path) {
  Transform* t = object ? object->transform() : nullptr;
  for (int index : path) {
    if (!t) return nullptr;
    t = ChildAt(t->gameObject(), index);
  }
  return t;
}

namespace {

void CheckSubtree(const GameObject& object, SceneCheck& check, const std::vector<const Component*>& standIns) {
  for (const auto& component : object.components()) {
    if (std::find(standIns.begin(), standIns.end(), component.get()) != standIns.end()) continue;
    for (const std::string& breach : FindUnsetRequiredFields(*component)) check.That(false, breach);
  }
  for (const Transform* child : object.transform()->children()) CheckSubtree(*child->gameObject(), check, standIns);
}

}  // namespace

void CheckRequiredFields(const World& world, SceneCheck& check, const std::vector<const Component*>& standIns) {
  for (const Transform* root : world.roots()) CheckSubtree(*root->gameObject(), check, standIns);
}

}  // namespace engine
