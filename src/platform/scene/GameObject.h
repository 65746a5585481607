#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace engine {

class World;

// A scene object: a name, a tag, an active flag, a Transform and ordered components.
// Created and owned by a World (World::CreateObject, World::Instantiate).
class GameObject final : public Object {
 public:
  // From the engine's pool, as the components themselves: a road's copy makes thousands.
  using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // The collision layer (0 to 31, platform/physics/CollisionLayers.h); copies keep it.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Synchronous: the creation and enable (or disable) hooks of the subtree run before
  // this returns, in depth-first pre-order.
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  World& world() const { return *world_; }
  int priority() const { return priority_; }
  bool persistent() const { return persistent_; }

  // Adds a component; on an active object its creation and enable hooks run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = Component::As<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = Component::As<T>(c.get())) found.push_back(t);
    }
    return found;
  }
  // Self, then the ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
      if (T* found = t->gameObject()->template GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // Self, then the descendants depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_->children()) {
      if (T* found = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  const ComponentList& components() const { return components_; }

  // Calls the handler registered under `message` on every behaviour of this object.
  void SendMessage(std::string_view message);
  // The same on this object and its active descendants.
  void BroadcastMessage(std::string_view message);

 private:
  friend class World;
  friend class Transform;
  // With room for this many components, the Transform included: a copy knows its count.
  GameObject(World& world, std::string name, std::size_t componentCount);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = Component::As<T>(c.get())) found.push_back(t);
    }
    for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren(found, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool deactivating_ = false;
  bool persistent_ = false;
  int priority_ = 0;
  int layer_ = 0;
  Transform* transform_ = nullptr;
  ComponentList components_;
};

}  // namespace engine
