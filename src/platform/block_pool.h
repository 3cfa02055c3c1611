// Per-thread free lists of small memory blocks, for the objects the frame loop makes and drops
// by the hundred every move: step sequence frames and scheduler tasks.
#pragma once

#include <cstddef>

namespace chipfall::block_pool {

/// A block of at least `size` bytes. Blocks are kept per thread in size classes and handed
/// out again once released; a block larger than the largest class comes from the heap.
void* Allocate(std::size_t size);
/// Gives back a block of Allocate(size) with the same `size`, on the same thread. After the
/// thread's lists have gone (at thread exit) blocks go straight back to the heap.
void Release(void* block, std::size_t size) noexcept;

}  // namespace chipfall::block_pool
