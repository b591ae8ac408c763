#pragma once
// Counts the heap allocations the main thread makes through the global operator new while a
// CountAllocations scope lives. Linking this folder's CountingAllocator.cpp replaces the global
// operator new and delete (forwarding to malloc and free, so AddressSanitizer still sees every
// block); other threads are not counted.
#include <cstdint>

namespace alloctest {

class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;

  std::uint64_t Count() const;
};

}  // namespace alloctest
