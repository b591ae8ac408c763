#pragma once
// A shared_ptr read and swapped atomically: std::atomic<std::shared_ptr<T>> where the standard
// library has it, else the same three operations over the library's atomic free functions for
// shared_ptr (the browser build's library predates the specialisation).
#include <atomic>
#include <memory>

namespace Farebolt {

template <class T>
class AtomicSharedPtr {
 public:
  explicit AtomicSharedPtr(std::shared_ptr<T> value) : value_(std::move(value)) {}

#if defined(__cpp_lib_atomic_shared_ptr)
  std::shared_ptr<T> load() const { return value_.load(); }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return value_.compare_exchange_weak(expected, std::move(desired));
  }

 private:
  std::atomic<std::shared_ptr<T>> value_;
#else
  std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
  }

 private:
  std::shared_ptr<T> value_;
#endif
};

}  // namespace Farebolt
