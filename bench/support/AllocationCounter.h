#pragma once
// Counts heap allocations made through the global operator new, so a benchmark can state how many
// allocations a steady-state frame makes. Linking bench/support replaces the global allocator.
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();
// While on, every allocation prints its call stack (raw addresses) to standard error.
void TraceAllocations(bool on);

// Allocations made while an instance lives.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace bench
