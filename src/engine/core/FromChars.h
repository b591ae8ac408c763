#pragma once
// engine::FromChars: std::from_chars for integers and, where the standard library lacks the
// floating-point overloads (the browser build's), for float and double through strtof/strtod with
// from_chars' rules: no leading space or '+', the C locale's '.', the longest number that matches.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
      return {first, std::errc::invalid_argument};
    const std::string text(first, last);  // strtod needs the end of the number marked
    const bool hex = text.find_first_of("xX") != std::string::npos;
    if (hex) return {first, std::errc::invalid_argument};  // from_chars' general format has no hex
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
#endif
}

}  // namespace engine
