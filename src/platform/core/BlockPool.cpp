#include "platform/core/BlockPool.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Size classes of 32 bytes to 4 KiB, doubling; larger blocks go to the heap each time.
constexpr int kClasses = 8;
constexpr std::size_t kSmallest = 32;
// In front of every block: its class, and for an over-aligned block where it really
// starts; 16 bytes, so the caller's part stays 16-aligned.
constexpr std::size_t kHeader = 16;
constexpr int kLarge = kClasses;
constexpr int kAligned = kClasses + 1;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  FreeBlock* free[kClasses] = {};
  // Blocks promised by PoolReserve but not made yet; below zero, made ahead.
  long long owed[kClasses] = {};
};

// Never destroyed: blocks are freed during static teardown too.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

int ClassOf(std::size_t size) {
  std::size_t capacity = kSmallest;
  for (int c = 0; c < kClasses; ++c, capacity *= 2) {
    if (size <= capacity) return c;
  }
  return kLarge;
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
    node->next = pool.free[c];
    pool.free[c] = node;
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
  pool.free[c] = head->next;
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
  node->next = ThePool().free[c];
  ThePool().free[c] = node;
}

}  // namespace engine
