// The per-thread block lists: blocks of every size class are whole and reused, large blocks
// and blocks released after a thread's lists are gone go to the heap.
#include "platform/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace chipfall {
namespace {

TEST(BlockPoolTest, BlocksOfEverySizeHoldTheirBytesAcrossReuse) {
  // Sizes at the edges of the classes, past the largest class, and zero.
  const std::vector<std::size_t> sizes = {0, 1, 63, 64, 65, 127, 128, 2047, 2048, 2049, 10000};
  for (int round = 0; round < 3; ++round) {
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      void* b = block_pool::Allocate(sizes[i]);
      ASSERT_NE(b, nullptr);
      std::memset(b, static_cast<int>(i + 1), sizes[i]);
      blocks.push_back(b);
    }
    // Every block still holds what was written into it: none overlaps another.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      auto* bytes = static_cast<unsigned char*>(blocks[i]);
      for (std::size_t j = 0; j < sizes[i]; ++j)
        ASSERT_EQ(bytes[j], static_cast<unsigned char>(i + 1)) << "size " << sizes[i];
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) block_pool::Release(blocks[i], sizes[i]);
  }
  block_pool::Release(nullptr, 64);
}

TEST(BlockPoolTest, BlocksLiveBeyondTheThreadThatMadeThem) {
  // A block made on one thread and released on another, and a thread that ends with blocks
  // on its lists, lose nothing and free nothing twice.
  void* kept = nullptr;
  std::thread([&] {
    void* a = block_pool::Allocate(100);
    block_pool::Release(a, 100);
    kept = block_pool::Allocate(100);
    std::memset(kept, 7, 100);
    void* b = block_pool::Allocate(300);
    block_pool::Release(b, 300);
  }).join();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(kept)[99], 7);
  block_pool::Release(kept, 100);
  void* again = block_pool::Allocate(100);
  std::memset(again, 1, 100);
  block_pool::Release(again, 100);
}

}  // namespace
}  // namespace chipfall
