#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine::test {
namespace {

bool Aligned(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

// Every size and alignment gets a block of its own that holds what is written into it; a
// freed block of a pooled size is the next one handed out for that size.
TEST(BlockPool, BlocksHoldTheirBytesAndFreedOnesComeBack) {
  struct Case {
    std::size_t size;
    std::size_t alignment;
    bool pooled;
  };
  const Case cases[] = {{0, 16, true},    {1, 16, true},     {32, 16, true},    {33, 16, true},
                        {700, 16, true},  {4096, 16, true},  {4097, 16, false}, {100000, 16, false},
                        {48, 64, false},  {5000, 128, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes aligned to " + std::to_string(c.alignment));
    std::vector<void*> blocks;
    for (int i = 0; i < 3; ++i) {
      void* b = PoolAllocateAligned(c.size, c.alignment);
      ASSERT_NE(b, nullptr);
      EXPECT_TRUE(Aligned(b, c.alignment));
      std::memset(b, 0x40 + i, c.size);
      blocks.push_back(b);
    }
    for (int i = 0; i < 3; ++i) {
      const auto* bytes = static_cast<const unsigned char*>(blocks[static_cast<std::size_t>(i)]);
      for (std::size_t k = 0; k < c.size; ++k) ASSERT_EQ(bytes[k], 0x40 + i);
    }
    PoolFree(blocks[1]);
    void* again = PoolAllocateAligned(c.size, c.alignment);
    if (c.pooled) {
      EXPECT_EQ(again, blocks[1]);
    }
    PoolFree(again);
    PoolFree(blocks[0]);
    PoolFree(blocks[2]);
  }
  PoolFree(nullptr);
}

// Scene objects live in the pool: under the address sanitizer a freed block must still
// read as freed, or a use after free of a destroyed object would pass unseen.
TEST(BlockPool, FreedBlocksStayPoisonedUntilHandedOutAgain) {
#if defined(__SANITIZE_ADDRESS__)
  for (std::size_t size : {std::size_t{24}, std::size_t{200}, std::size_t{4096}}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    void* block = PoolAllocate(size);
    EXPECT_EQ(__asan_region_is_poisoned(block, size), nullptr);
    PoolFree(block);
    EXPECT_NE(__asan_address_is_poisoned(block), 0);
    EXPECT_NE(__asan_address_is_poisoned(static_cast<char*>(block) + size - 1), 0);
    void* again = PoolAllocate(size);
    ASSERT_EQ(again, block);
    EXPECT_EQ(__asan_region_is_poisoned(again, size), nullptr);
    PoolFree(again);
  }
#else
  GTEST_SKIP() << "only the address sanitizer tells poisoned memory";
#endif
}

}  // namespace
}  // namespace engine::test
