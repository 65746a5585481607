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

}  // namespace

void* PoolAllocate(std::size_t size) {
  const int c = ClassOf(size);
  char* raw = nullptr;
  if (c == kLarge) {
    raw = static_cast<char*>(::operator new(size + kHeader));
  } else if (FreeBlock*& head = ThePool().free[c]; head) {
    raw = reinterpret_cast<char*>(head) - kHeader;
    head = head->next;
  } else {
    raw = static_cast<char*>(::operator new((kSmallest << c) + kHeader));
  }
  std::memcpy(raw, &c, sizeof c);
  return raw + kHeader;
}

void PoolReserve(std::size_t size, std::size_t count) {
  const int c = ClassOf(size);
  if (c == kLarge) return;
  for (std::size_t i = 0; i < count; ++i) {
    char* raw = static_cast<char*>(::operator new((kSmallest << c) + kHeader));
    std::memcpy(raw, &c, sizeof c);
    PoolFree(raw + kHeader);
  }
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
