#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Maps references that point into a cloned template onto the copy; references that
// point elsewhere are kept.
class ReferenceRemapper {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

  template <class T>
  void operator()(Ref<T>& ref) const {
    if (T* target = ref.get()) {
      auto it = map_.find(static_cast<const Object*>(target));
      if (it != map_.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }
  }
  template <class T>
  void operator()(std::vector<T>& list) const {
    for (auto& item : list) (*this)(item);
  }
  template <class T, std::size_t N>
  void operator()(std::array<T, N>& list) const {
    for (auto& item : list) (*this)(item);
  }
  // A struct holding references declares `void RemapReferences(const ReferenceRemapper&)`.
  template <class T>
  auto operator()(T& value) const -> decltype(value.RemapReferences(*this), void()) {
    value.RemapReferences(*this);
  }

  template <class... Fields>
  void All(Fields&... fields) const {
    ((*this)(fields), ...);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// Anything attached to a GameObject. Every concrete component declares how it is
// copied and which of its fields are scene references with ENGINE_COMPONENT.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other) {}
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  World& world() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Lookups on the object, like GameObject's; defined here so that a component's source
  // needs no other header for them.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(FindOnObject(&Is<T>));
  }
  template <class T>
  T* GetComponentInParent() const {
    return static_cast<T*>(FindInParent(&Is<T>));
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindInChildren(&Is<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : FindAllInChildren(&Is<T>, includeInactive)) found.push_back(static_cast<T*>(c));
    return found;
  }

  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual void RemapReferences(const ReferenceRemapper&) {}

  // Engine-internal: runs for every component of an object that is about to become
  // inactive or be destroyed, before any disable hook of that object.
  virtual void OnEngineDeactivating() {}

 private:
  friend class GameObject;
  friend class World;
  using Match = bool (*)(const Component*);
  template <class T>
  static bool Is(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
  }
  Component* FindOnObject(Match match) const;
  Component* FindInParent(Match match) const;
  Component* FindInChildren(Match match, bool includeInactive) const;
  std::vector<Component*> FindAllInChildren(Match match, bool includeInactive) const;

  GameObject* gameObject_ = nullptr;
};

}  // namespace engine

// Declares a component's copying and its scene references, once, next to its fields:
//   ENGINE_COMPONENT(SmoothFollow, target, lookTarget)
#define ENGINE_COMPONENT(Type, ...)                                                   \
 public:                                                                              \
  std::unique_ptr<::engine::Component> CloneComponent() const override {              \
    return std::make_unique<Type>(*this);                                             \
  }                                                                                   \
  void RemapReferences([[maybe_unused]] const ::engine::ReferenceRemapper& remap) override { \
    __VA_OPT__(remap.All(__VA_ARGS__);)                                               \
  }                                                                                   \
                                                                                      \
 private:
