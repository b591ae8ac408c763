#include "engine/core/ShortestText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

template <class T>
T ReadBack(const char* text);
template <>
float ReadBack<float>(const char* text) {
  return std::strtof(text, nullptr);
}
template <>
double ReadBack<double>(const char* text) {
  return std::strtod(text, nullptr);
}

std::string ExponentText(int exponent) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return buffer;
}

// digits (no leading or trailing zero unless the value is zero) times 10^exponent, where
// exponent is the power of the first digit.
std::string Scientific(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  return text + ExponentText(exponent);
}

std::string Plain(const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent >= count - 1) return digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

// A decimal: significant digits (no trailing zero, at least one digit) and the power of ten of
// the first one.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The exact decimal value of a finite, non-zero double (every binary fraction has a finite
// decimal expansion; printf writes it exactly).
Decimal Exact(double magnitude) {
  char buffer[1200];
  std::snprintf(buffer, sizeof buffer, "%.1100e", magnitude);
  const std::string text(buffer);
  const std::size_t e = text.find('e');
  Decimal out;
  for (char c : text.substr(0, e))
    if (c != '.') out.digits += c;
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  out.exponent = std::atoi(text.c_str() + e + 1);
  return out;
}

// Adds `step` (+1 or -1) to the last of the digits, carrying; the power moves when the count does.
Decimal Step(Decimal d, int step) {
  int i = static_cast<int>(d.digits.size()) - 1;
  if (step > 0) {
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
      d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  } else {
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '0')
      d.digits[static_cast<std::size_t>(i--)] = '9';
    if (i < 0) return {"", 0};
    --d.digits[static_cast<std::size_t>(i)];
    if (d.digits[0] == '0') {
      if (d.digits.size() == 1) return {"9", d.exponent - 1};
      d.digits.erase(d.digits.begin());
      d.digits.push_back('9');
      --d.exponent;
    }
  }
  return d;
}

// The exact value rounded to `count` digits, an exact half to the even digit.
Decimal Rounded(const Decimal& exact, std::size_t count) {
  if (exact.digits.size() <= count) return exact;
  Decimal d{exact.digits.substr(0, count), exact.exponent};
  const char next = exact.digits[count];
  const bool half = next == '5' && exact.digits.size() == count + 1;
  const bool up = half ? (d.digits.back() - '0') % 2 == 1 : next >= '5';
  return up ? Step(d, +1) : d;
}

template <class T>
bool ReadsBackAs(const Decimal& d, T value) {
  if (d.digits.empty()) return false;
  const std::string text =
      d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
  return ReadBack<T>(text.c_str()) == value;
}

Decimal Trimmed(Decimal d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

template <class T>
std::string Portable(T value, FloatForm form) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + (form == FloatForm::Scientific ? "0e+00" : "0");
  const T magnitude = std::fabs(value);
  const Decimal exact = Exact(static_cast<double>(magnitude));
  // The fewest digits that read back as the value: the nearest such decimal, or where that one
  // falls outside the value's rounding interval (uneven around a power of two), its neighbour.
  Decimal shortest = exact;
  for (std::size_t count = 1; count <= static_cast<std::size_t>(std::numeric_limits<T>::max_digits10);
       ++count) {
    const Decimal nearest = Rounded(exact, count);
    if (nearest.digits.size() < count) continue;  // fewer digits: already tried
    if (ReadsBackAs(nearest, magnitude)) {
      shortest = nearest;
      break;
    }
    const Decimal up = Step(nearest, +1), down = Step(nearest, -1);
    if (ReadsBackAs(up, magnitude)) {
      shortest = up;
      break;
    }
    if (ReadsBackAs(down, magnitude)) {
      shortest = down;
      break;
    }
  }
  shortest = Trimmed(shortest);
  const std::string scientific = Scientific(shortest.digits, shortest.exponent);
  if (form == FloatForm::Scientific) return sign + scientific;
  // Plain text of a whole number longer than its shortest digits spells out its exact value, as
  // to_chars does; the length that decides between the forms is the same either way.
  const bool whole = shortest.exponent >= static_cast<int>(shortest.digits.size()) - 1 &&
                     exact.exponent == shortest.exponent &&
                     static_cast<int>(exact.digits.size()) <= exact.exponent + 1;
  const std::string plain = Plain(whole ? exact.digits : shortest.digits, shortest.exponent);
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

template <class T>
std::string Shortest(T value, FloatForm form) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buffer[64];
  const auto result = form == FloatForm::Scientific ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                                                    std::chars_format::scientific)
                                                    : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  return Portable(value, form);
#endif
}

}  // namespace

std::string ShortestText(float value, FloatForm form) { return Shortest(value, form); }
std::string ShortestText(double value, FloatForm form) { return Shortest(value, form); }

namespace detail {
std::string PortableShortest(float value, FloatForm form) { return Portable(value, form); }
std::string PortableShortest(double value, FloatForm form) { return Portable(value, form); }
}  // namespace detail

}  // namespace engine
