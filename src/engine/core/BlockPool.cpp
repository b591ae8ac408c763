/*
 * Rounds a request up to a multiple of 16 bytes and serves it from that size's class: the last
 * freed block first, then the next piece of the current slab, then a new slab. Release works out
 * the same class from the size passed in, so no header is stored with a block. Sizes above the
 * largest class bypass the pools in both directions.
 */
#include "engine/core/BlockPool.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FAREBOLT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FAREBOLT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FAREBOLT_POISON(p, n) ((void)(p), (void)(n))
#define FAREBOLT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::BlockPool {
namespace {

constexpr std::size_t kGranule = 16;  // the global heap's alignment, kept for every block
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = std::size_t{64} * 1024;

// The link is written into the freed block itself; the 16-byte minimum leaves room for it.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;  // the unused rest of the newest slab
  char* end = nullptr;
};

struct Pools {
  SizeClass classes[kClasses];
  std::vector<void*> slabs;
};

// Never destroyed: components of objects that outlive main (static worlds) may be freed late.
Pools& Get() {
  static Pools* pools = new Pools;
  return *pools;
}

// Sizes 0 and 1 give 16, 17 gives 32.
std::size_t BlockSize(std::size_t size) {
  return size == 0 ? kGranule : (size + kGranule - 1) / kGranule * kGranule;
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t block = BlockSize(size);
  if (block > kLargest) return ::operator new(size);
  SizeClass& c = Get().classes[block / kGranule - 1];
  if (FreeBlock* head = c.free) {
    // Must precede the read of head->next, which lies inside the poisoned block.
    FAREBOLT_UNPOISON(head, block);
    c.free = head->next;
    return head;
  }
  if (c.cursor == c.end) {
    char* slab = static_cast<char*>(::operator new(kSlabBytes));
    Get().slabs.push_back(slab);
    FAREBOLT_POISON(slab, kSlabBytes);
    c.cursor = slab;
    // Ends on a whole block so that the cursor meets it exactly: 48-byte blocks give 65520,
    // leaving 16 bytes unused.
    c.end = slab + kSlabBytes / block * block;
  }
  void* out = c.cursor;
  c.cursor += block;
  FAREBOLT_UNPOISON(out, block);
  return out;
}

void Release(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t block = BlockSize(size);
  if (block > kLargest) {
    ::operator delete(p);
    return;
  }
  SizeClass& c = Get().classes[block / kGranule - 1];
  auto* freed = static_cast<FreeBlock*>(p);
  freed->next = c.free;
  c.free = freed;
  FAREBOLT_POISON(p, block);
}

}  // namespace engine::BlockPool
