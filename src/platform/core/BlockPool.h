#pragma once

#include <cstddef>

namespace engine {

// Memory for the engine's short-lived objects of many sizes (routine frames, the physics'
// internals): a freed block is kept by its size class and handed out again, so a warm game
// allocates nothing. Blocks are aligned to 16 bytes. The engine runs on one thread.
void* PoolAllocate(std::size_t size);
// Alignments beyond 16 bytes are served from the heap each time.
void* PoolAllocateAligned(std::size_t size, std::size_t alignment);
void PoolFree(void* block) noexcept;
// Puts `count` more free blocks for this size in the pool, so that as many later
// allocations of it find one.
void PoolReserve(std::size_t size, std::size_t count);

// A standard allocator on the pool, for std::allocate_shared and containers.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { PoolFree(p); }
  template <class U>
  friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace engine
