/*
 * Replaces the global operator new and delete to count heap allocations across all threads. Each
 * new form bumps one running total before asking the C allocator for memory, and callers compare
 * two readings since nothing resets it. With tracing on, the unaligned forms also write their call
 * stack to standard error.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
// Per thread, so one thread printing its trace does not silence another's.
thread_local bool t_inTrace = false;

// backtrace() may allocate on its first call; the guard keeps that from recursing.
void Trace(std::size_t size) {
  if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
  t_inTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  char line[64];
  const int len = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
  // Raw write to descriptor 2 bypasses stdio buffers; the result is deliberately discarded.
  if (len > 0) (void)!write(2, line, static_cast<std::size_t>(len));
  backtrace_symbols_fd(frames, n, 2);
  t_inTrace = false;
}

void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  // malloc(0) may return null, which would look like exhaustion here, so zero bytes becomes one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc expects a multiple of the alignment, so the size rounds up: 100 bytes at 64
  // gives 163 / 64 * 64 = 128.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) {
  if (on) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder before the traced frame
  }
  g_trace.store(on, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
// free releases both malloc and aligned_alloc memory, so every delete form can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
