#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Field.h"
#include "platform/scene/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Rigidbody;
class Transform;
class World;

// Maps references that point into a cloned template onto the copy; references that
// point elsewhere are kept. Walks lists of references; anything else is left alone.
class ReferenceRemapper {
 public:
  // Each original is marked with its copy and this mapping's stamp: a copy is made of
  // thousands of objects, and a mark is found without a search. A newer mapping takes the
  // marks over, so only the newest one maps.
  ReferenceRemapper() : stamp_(++lastStamp_) {}
  ReferenceRemapper(const ReferenceRemapper&) = delete;
  ReferenceRemapper& operator=(const ReferenceRemapper&) = delete;

  void Add(const Object* original, Object* copy) { original->MarkCopy(copy, stamp_); }

  template <class T>
  void operator()(Ref<T>& ref) const {
    if (T* target = ref.get()) {
      if (Object* copy = Find(static_cast<const Object*>(target))) ref = Ref<T>(dynamic_cast<T*>(copy));
    }
  }
  template <class T>
  void operator()(std::vector<T>& list) const {
    for (auto&& item : list) (*this)(item);
  }
  template <class T>
  void operator()(std::deque<T>& list) const {
    for (auto&& item : list) (*this)(item);
  }
  template <class T, std::size_t N>
  void operator()(std::array<T, N>& list) const {
    for (auto&& item : list) (*this)(item);
  }
  // A struct holding references declares `void RemapReferences(const ReferenceRemapper&)`;
  // other values hold none.
  template <class T>
  void operator()(T& value) const {
    if constexpr (requires { value.RemapReferences(*this); }) value.RemapReferences(*this);
  }

  // The copy of an original, or null.
  Object* Find(const Object* original) const { return original->CopyMarked(stamp_); }

 private:
  static inline std::uint64_t lastStamp_ = 0;
  std::uint64_t stamp_;
};

// A component class that names itself with ENGINE_COMPONENT or ENGINE_ABSTRACT_COMPONENT
// carries a tag of its own; lookups by such a class compare tags instead of casting.
template <class T>
concept TaggedComponent = requires { typename T::EngineType_; } && std::is_same_v<typename T::EngineType_, T>;

// Anything attached to a GameObject. Every component class names itself and its base
// with ENGINE_COMPONENT and declares each of its fields with FIELD (Field.h).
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
  virtual const char* typeName() const = 0;
  // The field table, the base classes' fields first; Component itself has none.
  virtual void RemapReferences(const ReferenceRemapper&) {}
  virtual void VisitFields(FieldVisitor&) {}
  void VisitFields(FieldVisitor& visitor) const { const_cast<Component*>(this)->VisitFields(visitor); }
  // Where each class of the chain keeps its fields, base first: what shows a member
  // declared without FIELD.
  virtual void DescribeLayout(std::vector<FieldLayer>&) const {}

  // Engine-internal: runs for every component of an object that is about to become
  // inactive or be destroyed, before any disable hook of that object.
  virtual void OnEngineDeactivating() {}
  // Engine-internal: its object was put on another collision layer.
  virtual void OnEngineLayerChanged() {}
  // Engine-internal: this component as a Behaviour, or null; known from its registration,
  // so the engine's walks need no dynamic_cast.
  Behaviour* asBehaviour() const { return asBehaviour_; }
  // What registration asks: a virtual call, not a cast.
  virtual Behaviour* EngineBehaviour() { return nullptr; }
  // Engine-internal: this component as a Rigidbody, or null; the physics' body lookups ask
  // it of every component on a collider's way up, a cast each would cost more.
  virtual Rigidbody* EngineRigidbody() { return nullptr; }

  // This component as a T, or null, as dynamic_cast gives it. A tagged T is found by its
  // tag up the class chain: a failed cast compares type names as strings at every level.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
      return c;
    } else if constexpr (TaggedComponent<T>) {
      return c->EngineIsA_(&T::EngineTypeTag_) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  // Engine-internal: whether the class of this component, or one of its bases, has the tag.
  virtual bool EngineIsA_(const void*) const { return false; }
  static bool EngineInChain_(const void*) { return false; }

 private:
  friend class GameObject;
  friend class World;
  using Match = bool (*)(const Component*);
  template <class T>
  static bool Is(const Component* c) {
    return As<T>(const_cast<Component*>(c)) != nullptr;
  }
  Component* FindOnObject(Match match) const;
  Component* FindInParent(Match match) const;
  Component* FindInChildren(Match match, bool includeInactive) const;
  std::vector<Component*> FindAllInChildren(Match match, bool includeInactive) const;

  GameObject* gameObject_ = nullptr;
  Behaviour* asBehaviour_ = nullptr;
};

}  // namespace engine

// The members every component class declares once, first in its body: its field table
// and, for a concrete class, its copying.
//   ENGINE_COMPONENT(SmoothFollow, Behaviour)
#define ENGINE_FIELD_TABLE_(Type, Super)                                                                    \
 public:                                                                                                    \
  using EngineSuper_ = Super;                                                                               \
  using EngineType_ = Type;                                                                                 \
  static inline char EngineTypeTag_ = 0; /* its address names the class */                                 \
  static bool EngineInChain_(const void* engineTag_) {                                                      \
    return engineTag_ == &EngineTypeTag_ || EngineSuper_::EngineInChain_(engineTag_);                       \
  }                                                                                                         \
  bool EngineIsA_(const void* engineTag_) const override { return EngineInChain_(engineTag_); }             \
  static ::engine::field::Index<0> EngineFieldCount_(::engine::field::Rank<0>);                             \
  template <class EngineSelf_, class EngineVisit_>                                                          \
  static void EngineForEachOwnField_([[maybe_unused]] EngineSelf_& engineSelf_,                             \
                                     [[maybe_unused]] EngineVisit_&& engineVisit_) {                        \
    [&]<int... I>(std::integer_sequence<int, I...>) {                                                       \
      (EngineVisitField_(engineSelf_, engineVisit_, ::engine::field::Index<I>{}), ...);                     \
    }(std::make_integer_sequence<int, ENGINE_FIELD_COUNT_>{});                                              \
  }                                                                                                         \
  void RemapReferences(const ::engine::ReferenceRemapper& engineRemap_) override {                          \
    EngineSuper_::RemapReferences(engineRemap_);                                                            \
    EngineForEachOwnField_(*this, [&](const ::engine::FieldInfo&, auto& engineValue_) {                     \
      engineRemap_(engineValue_);                                                                           \
    });                                                                                                     \
  }                                                                                                         \
  void VisitFields(::engine::FieldVisitor& engineVisitor_) override {                                       \
    EngineSuper_::VisitFields(engineVisitor_);                                                              \
    EngineForEachOwnField_(*this, [&](const ::engine::FieldInfo& engineInfo_, auto& engineValue_) {         \
      engineVisitor_.Visit(engineInfo_, ::engine::FieldView::Of(engineValue_));                             \
    });                                                                                                     \
  }                                                                                                         \
  using ::engine::Component::VisitFields;                                                                   \
  void DescribeLayout(std::vector<::engine::FieldLayer>& engineLayers_) const override {                    \
    EngineSuper_::DescribeLayout(engineLayers_);                                                            \
    engineLayers_.push_back(::engine::FieldLayer{#Type, sizeof(EngineSuper_), sizeof(Type), {}});           \
    const char* engineBase_ = reinterpret_cast<const char*>(this);                                          \
    EngineForEachOwnField_(*this, [&](const ::engine::FieldInfo& engineInfo_, const auto& engineValue_) {   \
      const auto engineOffset_ =                                                                            \
          static_cast<std::size_t>(reinterpret_cast<const char*>(&engineValue_) - engineBase_);             \
      engineLayers_.back().fields.push_back(                                                                \
          ::engine::FieldSpan{engineInfo_.name, engineOffset_, sizeof(engineValue_)});                      \
    });                                                                                                     \
  }

#define ENGINE_COMPONENT(Type, Super)                                    \
  ENGINE_FIELD_TABLE_(Type, Super)                                       \
  std::unique_ptr<::engine::Component> CloneComponent() const override { \
    return std::make_unique<Type>(*this);                                \
  }                                                                      \
  const char* typeName() const override { return #Type; }                \
                                                                         \
 private:

// For a base that only derived components complete (a collider, a renderer).
#define ENGINE_ABSTRACT_COMPONENT(Type, Super) \
  ENGINE_FIELD_TABLE_(Type, Super)             \
                                               \
 private:
