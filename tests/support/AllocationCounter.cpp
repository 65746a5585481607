/*
 * Replaces global new and delete with versions built on malloc and free, and counts the requests
 * made while counting is switched on.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long long allocations = 0;

// Every form the standard library may call, so that each allocation is counted once and
// freed by its own kind.
void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc may answer a request for 0 bytes with null, which the throwing forms would report as
  // bad_alloc; asking for 1 byte avoids that.
  return std::malloc(size ? size : 1);
}

}  // namespace

namespace allocation_counter {

// Switching does not reset the total, so a measurement is the difference between two calls of
// Count.
void SetCounting(bool on) { counting = on; }
long long Count() { return allocations; }

}  // namespace allocation_counter

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
