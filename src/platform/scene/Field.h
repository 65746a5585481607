#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

// Fields of components, each declared once with FIELD. That one declaration is the
// member itself and its entry in the component's field table, which cloning walks
// (references remapped onto the copy), the scene validation reads (required references
// that are not set) and a loader can set by name. There is no second list to forget.
//
//   class NewDynamicObstacle : public Behaviour {
//     ENGINE_COMPONENT(NewDynamicObstacle, Behaviour)
//    public:
//     FIELD(Setting, float, duration) = 1.0f;
//     FIELD(Optional, Ref<Rigidbody>, body);
//     FIELD(State, bool, activated) = false;
//
// Roles: Setting is a value the scene sets; Required and Optional are references the
// scene sets (scene objects, components or shared assets, alone or in lists), which the
// validation demands or lets be; State is what the component keeps for itself. A type
// with a comma needs an alias first.

namespace engine {

enum class FieldRole : std::uint8_t { Setting, Required, Optional, State };

struct FieldInfo {
  const char* name;
  FieldRole role;
};

namespace field {

template <class T>
struct IsRefLike : std::false_type {};
template <class T>
struct IsRefLike<Ref<T>> : std::true_type {};
template <class T>
struct IsRefLike<std::shared_ptr<T>> : std::true_type {};
template <class T, class A>
struct IsRefLike<std::vector<T, A>> : IsRefLike<T> {};
template <class T, class A>
struct IsRefLike<std::deque<T, A>> : IsRefLike<T> {};
template <class T, std::size_t N>
struct IsRefLike<std::array<T, N>> : IsRefLike<T> {};

// A reference, or a list of references: the kinds a scene sets and the validation checks.
template <class T>
inline constexpr bool kIsReference = IsRefLike<std::remove_cv_t<T>>::value;

template <class T>
bool IsSet(const Ref<T>& ref) {
  return ref.get() != nullptr;
}
template <class T>
bool IsSet(const std::shared_ptr<T>& asset) {
  return asset != nullptr;
}
// A list is set when it holds something and every entry is set.
template <class List>
bool IsListSet(const List& list) {
  if (list.empty()) return false;
  for (const auto& item : list) {
    if (!IsSet(item)) return false;
  }
  return true;
}
template <class T, class A>
bool IsSet(const std::vector<T, A>& list) {
  return IsListSet(list);
}
template <class T, class A>
bool IsSet(const std::deque<T, A>& list) {
  return IsListSet(list);
}
template <class T, std::size_t N>
bool IsSet(const std::array<T, N>& list) {
  return IsListSet(list);
}

}  // namespace field

// Receives the scene objects a field refers to.
class ReferenceSink {
 public:
  virtual ~ReferenceSink() = default;
  virtual void Target(const Object* object) = 0;
};

namespace field {

// Scene objects and components are Objects; shared assets are not.
template <class T>
void SendTargets(const Ref<T>& ref, ReferenceSink& sink) {
  if (const T* target = ref.get()) sink.Target(static_cast<const Object*>(target));
}
template <class T>
void SendTargets(const std::shared_ptr<T>&, ReferenceSink&) {}
template <class List>
void SendListTargets(const List& list, ReferenceSink& sink) {
  for (const auto& item : list) SendTargets(item, sink);
}
template <class T, class A>
void SendTargets(const std::vector<T, A>& list, ReferenceSink& sink) {
  SendListTargets(list, sink);
}
template <class T, class A>
void SendTargets(const std::deque<T, A>& list, ReferenceSink& sink) {
  SendListTargets(list, sink);
}
template <class T, std::size_t N>
void SendTargets(const std::array<T, N>& list, ReferenceSink& sink) {
  SendListTargets(list, sink);
}
template <class T>
void SendTargetsErased(const void* address, ReferenceSink& sink) {
  SendTargets(*static_cast<const T*>(address), sink);
}

template <FieldRole role, class T>
constexpr bool RoleFits() {
  if constexpr (role == FieldRole::Required || role == FieldRole::Optional) return kIsReference<T>;
  if constexpr (role == FieldRole::Setting) return !kIsReference<T>;
  return true;
}

// The counter behind FIELD: each field adds an overload of a higher rank, so the number
// of fields declared so far is the value of the best match.
template <int N>
struct Rank : Rank<N - 1> {};
template <>
struct Rank<0> {};
inline constexpr int kMaxFields = 320;
template <int N>
using Index = std::integral_constant<int, N>;

}  // namespace field

// One field as a loader or the validation sees it, whatever its type.
struct FieldView {
  const std::type_info& type;
  void* address;
  std::size_t size;
  bool isReference;
  // References only: set, or for a list not empty and every entry set.
  bool isSet;
  void (*sendTargets)(const void*, ReferenceSink&) = nullptr;

  // The scene objects and components the field refers to; none for other values.
  void ForEachTarget(ReferenceSink& sink) const {
    if (sendTargets) sendTargets(address, sink);
  }

  template <class T>
  T* As() const {
    return type == typeid(T) ? static_cast<T*>(address) : nullptr;
  }

  template <class T>
  static FieldView Of(T& value) {
    using Plain = std::remove_cv_t<T>;
    bool set = true;
    void (*targets)(const void*, ReferenceSink&) = nullptr;
    if constexpr (field::kIsReference<Plain>) {
      set = field::IsSet(value);
      targets = &field::SendTargetsErased<Plain>;
    }
    return FieldView{typeid(Plain), const_cast<Plain*>(&value), sizeof(Plain), field::kIsReference<Plain>, set, targets};
  }
};

// Where one class of a component keeps its own fields: its bytes run from the end of
// its base to its own size.
struct FieldSpan {
  const char* name;
  std::size_t offset;
  std::size_t size;
};
struct FieldLayer {
  const char* type;
  std::size_t begin;
  std::size_t end;
  std::vector<FieldSpan> fields;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(const FieldInfo& info, const FieldView& view) = 0;
};

}  // namespace engine

#define ENGINE_FIELD_COUNT_ \
  decltype(EngineFieldCount_(::engine::field::Rank<::engine::field::kMaxFields>{}))::value

// Declares a member and its entry in the field table; an initialiser may follow.
#define FIELD(Role, Type, name)                                                                       \
  static_assert(::engine::field::RoleFits<::engine::FieldRole::Role, Type>(),                        \
                #name ": references are Required or Optional, values Setting or State");            \
  template <class EngineSelf_, class EngineVisit_>                                                    \
  static void EngineVisitField_(EngineSelf_& engineSelf_, EngineVisit_& engineVisit_,                               \
                                ::engine::field::Index<ENGINE_FIELD_COUNT_>) {                        \
    engineVisit_(::engine::FieldInfo{#name, ::engine::FieldRole::Role}, engineSelf_.name);                          \
  }                                                                                                   \
  static ::engine::field::Index<ENGINE_FIELD_COUNT_ + 1> EngineFieldCount_(                           \
      ::engine::field::Rank<ENGINE_FIELD_COUNT_ + 1>);                                                \
  Type name
