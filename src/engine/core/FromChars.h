#pragma once
// engine::FromChars: std::from_chars for integers and, where the standard library lacks the
// floating-point overloads (the browser build's), for float and double through strtof/strtod with
// from_chars' rules: no leading white space or '+', no hex form (a "0x" prefix reads as the 0), the
// C locale's '.', the longest number that matches.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {
namespace detail {

// The strtod path, compiled on every build so that it can be checked against std::from_chars.
template <class T>
std::from_chars_result StrtodFromChars(const char* first, const char* last, T& value) {
  static_assert(std::is_floating_point_v<T>);
  // strtod skips any white space and takes a sign of '+'; from_chars takes neither.
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);  // strtod needs the end of the number marked
  // strtod reads "0x..." as hex; from_chars' general format reads its "0" and stops at the 'x'.
  const std::size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
    text.resize(digits + 1);
  char* end = nullptr;
  errno = 0;
  const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end))
                                            : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace detail

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
    return detail::StrtodFromChars(first, last, value);
  }
#endif
}

}  // namespace engine
