#pragma once
// engine::BlockPool: the allocator of components and routine frames. Blocks of up to 512 bytes come
// from 64 KiB slabs, one free list per 16-byte size class; larger blocks go to the global heap.
//
// Why: the frame walks every behaviour each step. One heap allocation per component scatters them
// between their objects and transforms, and the walk then spends its time on cache and TLB misses.
// Carved from slabs, the components made one after another sit one after another, in the order the
// step lists walk them. Freed blocks are reused by the next block of their class.
//
// Rules: main thread only (like the world). Slabs are kept for the life of the process. Under
// AddressSanitizer free blocks are poisoned, so a use after free is still reported.
#include <cstddef>

namespace engine::BlockPool {

void* Allocate(std::size_t size);
// `size` must be the size given to Allocate.
void Release(void* block, std::size_t size) noexcept;

}  // namespace engine::BlockPool
