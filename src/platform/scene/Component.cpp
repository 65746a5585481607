/*
 * Forwards a component's identity queries to its GameObject and runs the untyped searches behind
 * the GetComponent templates. Each search takes a match function, so the tree walks exist once and
 * the templates cast the result. All of it dereferences gameObject_, so the component must already
 * be attached.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

namespace {

Component* FirstOn(const GameObject& go, bool (*match)(const Component*)) {
  for (const auto& c : go.components()) {
    if (match(c.get())) return c.get();
  }
  return nullptr;
}

// Depth first, parent before children: a match on the object itself wins over one below it.
// Without includeInactive, an inactive object ends the search for its whole subtree, the starting
// object included.
Component* FirstBelow(const GameObject& go, bool (*match)(const Component*), bool includeInactive) {
  if (!includeInactive && !go.activeInHierarchy()) return nullptr;
  if (Component* found = FirstOn(go, match)) return found;
  for (Transform* child : go.transform()->children()) {
    if (Component* found = FirstBelow(*child->gameObject(), match, includeInactive)) return found;
  }
  return nullptr;
}

// Visits in the same order as FirstBelow but keeps going, appending every match to found.
void AllBelow(const GameObject& go, bool (*match)(const Component*), bool includeInactive,
              std::vector<Component*>& found) {
  if (!includeInactive && !go.activeInHierarchy()) return;
  for (const auto& c : go.components()) {
    if (match(c.get())) found.push_back(c.get());
  }
  for (Transform* child : go.transform()->children()) AllBelow(*child->gameObject(), match, includeInactive, found);
}

}  // namespace

Component* Component::FindOnObject(Match match) const { return FirstOn(*gameObject_, match); }

// Begins with the component's own object and, unlike the downward searches, ignores whether
// objects are active.
Component* Component::FindInParent(Match match) const {
  for (Transform* t = gameObject_->transform(); t; t = t->parent()) {
    if (Component* found = FirstOn(*t->gameObject(), match)) return found;
  }
  return nullptr;
}

Component* Component::FindInChildren(Match match, bool includeInactive) const {
  return FirstBelow(*gameObject_, match, includeInactive);
}

std::vector<Component*> Component::FindAllInChildren(Match match, bool includeInactive) const {
  std::vector<Component*> found;
  AllBelow(*gameObject_, match, includeInactive, found);
  return found;
}

}  // namespace engine
