#include "platform/core/BlockPool.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block stays poisoned until it is handed out again, so a use after free of
// anything the pool holds (scene objects and components among them) is still caught.
#define ENGINE_POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define ENGINE_POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define ENGINE_POOL_POISON(block, size) ((void)(block), (void)(size))
#define ENGINE_POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

namespace {

// Size classes of 32 bytes to 4 KiB, doubling; larger blocks go to the heap each time.
constexpr int kClasses = 8;
constexpr std::size_t kSmallest = 32;
// In front of every block: its class, then for a free block the next free one, for an
// over-aligned block where it really starts; 16 bytes, so the caller's part stays
// 16-aligned and a free block's own bytes are never written.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kLink = 8;
constexpr int kLarge = kClasses;
constexpr int kAligned = kClasses + 1;

struct FreeBlock {
  FreeBlock* next;
};

// The free list's link of a block, kept in its header.
FreeBlock*& LinkOf(void* block) {
  return *reinterpret_cast<FreeBlock**>(static_cast<char*>(block) - kHeader + kLink);
}

struct Pool {
  FreeBlock* free[kClasses] = {};
  // Blocks promised by PoolReserve but not made yet; below zero, made ahead.
  long long owed[kClasses] = {};
};

// Set up before any code runs and never torn down (it has nothing to tear down), so
// blocks can be freed during static teardown too, and no call checks a guard.
constinit Pool thePool;
static_assert(std::is_trivially_destructible_v<Pool>);

Pool& ThePool() { return thePool; }

int ClassOf(std::size_t size) {
  if (size <= kSmallest) return 0;
  if (size > (kSmallest << (kClasses - 1))) return kLarge;
  // The smallest power of two that holds `size`, counted from kSmallest.
  return static_cast<int>(std::bit_width(size - 1)) - static_cast<int>(std::bit_width(kSmallest - 1));
}

std::size_t Stride(int c) { return (kSmallest << c) + kHeader; }

// Blocks are made in slabs of about 16 KiB, never given back: one heap allocation serves
// many blocks.
std::size_t SlabBlocks(int c) {
  const std::size_t blocks = 16384 / Stride(c);
  return blocks > 0 ? blocks : 1;
}

void Refill(int c) {
  const std::size_t blocks = SlabBlocks(c), stride = Stride(c);
  char* slab = static_cast<char*>(::operator new(blocks * stride));
  Pool& pool = ThePool();
  for (std::size_t i = blocks; i-- > 0;) {
    char* raw = slab + i * stride;
    std::memcpy(raw, &c, sizeof c);
    auto* node = reinterpret_cast<FreeBlock*>(raw + kHeader);
    LinkOf(node) = pool.free[c];
    pool.free[c] = node;
    ENGINE_POOL_POISON(node, kSmallest << c);
  }
  pool.owed[c] -= static_cast<long long>(blocks);
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  const int c = ClassOf(size);
  char* raw = nullptr;
  if (c == kLarge) {
    raw = static_cast<char*>(::operator new(size + kHeader));
    std::memcpy(raw, &c, sizeof c);
    return raw + kHeader;
  }
  Pool& pool = ThePool();
  if (!pool.free[c]) {
    Refill(c);
    // Made for want, not for a promise.
    pool.owed[c] += static_cast<long long>(SlabBlocks(c));
  }
  FreeBlock* head = pool.free[c];
  pool.free[c] = LinkOf(head);
  ENGINE_POOL_UNPOISON(head, size);
  return head;
}

void PoolReserve(std::size_t size, std::size_t count) {
  const int c = ClassOf(size);
  if (c == kLarge) return;
  Pool& pool = ThePool();
  pool.owed[c] += static_cast<long long>(count);
  while (pool.owed[c] > 0) Refill(c);
}

void* PoolAllocateAligned(std::size_t size, std::size_t alignment) {
  if (alignment <= kHeader) return PoolAllocate(size);
  char* raw = static_cast<char*>(::operator new(size + alignment + kHeader));
  const auto at = reinterpret_cast<std::uintptr_t>(raw + kHeader);
  char* block = raw + kHeader + (alignment - at % alignment) % alignment;
  const int c = kAligned;
  std::memcpy(block - kHeader, &c, sizeof c);
  std::memcpy(block - sizeof raw, &raw, sizeof raw);
  return block;
}

void PoolFree(void* block) noexcept {
  if (!block) return;
  char* raw = static_cast<char*>(block) - kHeader;
  int c = 0;
  std::memcpy(&c, raw, sizeof c);
  if (c == kLarge) {
    ::operator delete(raw);
    return;
  }
  if (c == kAligned) {
    std::memcpy(&raw, static_cast<char*>(block) - sizeof raw, sizeof raw);
    ::operator delete(raw);
    return;
  }
  auto* node = static_cast<FreeBlock*>(block);
  LinkOf(node) = ThePool().free[c];
  ThePool().free[c] = node;
  ENGINE_POOL_POISON(node, kSmallest << c);
}

}  // namespace engine
