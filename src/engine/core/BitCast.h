#pragma once
// engine::BitCast: std::bit_cast for standard libraries that lack it (the browser build's); the
// compilers' builtin behind both.
#include <type_traits>

namespace engine {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace engine
