#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/core/BlockPool.h"

namespace engine {

class World;

// Base of everything that lives in a scene: a unique non-zero id and a life token
// that weak handles watch. Copies get neither, so a cloned component is a new object.
class Object {
 public:
  // The token comes from the engine's pool: every scene object and component has one, and
  // a road's pool is copied anew for each run.
  Object() : life_(std::allocate_shared<char>(PoolAllocator<char>(), 0)) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // Scene objects and components live in the engine's pool: a road's tiles are copied by
  // the thousand at a run start, and traffic is copied and destroyed while a run goes on.
  static void* operator new(std::size_t size) { return PoolAllocate(size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return PoolAllocateAligned(size, static_cast<std::size_t>(alignment));
  }
  static void operator delete(void* block) noexcept { PoolFree(block); }
  static void operator delete(void* block, std::align_val_t) noexcept { PoolFree(block); }

  int GetInstanceID() const { return instanceId_; }

  // Set from the Destroy call on; the object gets no further hooks.
  bool beingDestroyed() const { return beingDestroyed_; }

  std::weak_ptr<const void> lifeToken() const { return life_; }

 private:
  friend class World;
  friend class GameObject;
  friend class ReferenceRemapper;
  // While a copy is made: the copy of this object, under the stamp of the copying.
  void MarkCopy(Object* copy, std::uint64_t stamp) const {
    copy_ = copy;
    copyStamp_ = stamp;
  }
  Object* CopyMarked(std::uint64_t stamp) const { return copyStamp_ == stamp ? copy_ : nullptr; }

  int instanceId_ = 0;
  bool beingDestroyed_ = false;
  std::shared_ptr<const void> life_;
  mutable Object* copy_ = nullptr;
  mutable std::uint64_t copyStamp_ = 0;
};

// A weak handle to a scene object or component: reads as missing (null) once the
// object has been destroyed, and as missing when never set.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = static_cast<const Object*>(object)->lifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
