/*
 * Requires the engine's text for floating-point numbers to equal that of std::to_chars, character
 * for character, in the shortest and the scientific form. Each test feeds values to
 * ExpectSameAsStd, which tries both forms. The type is kept as a template parameter throughout,
 * because the shortest digits depend on it: 0.1f is "0.1" as a float but needs more digits once
 * widened to double.
 */
#include "engine/core/ShortestText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// What std::to_chars writes today; saved files hold this text, so the portable path must match it.
template <class T>
std::string StdText(T value, engine::FloatForm form) {
  char buffer[64];
  // Without a format, to_chars picks the shorter of fixed and scientific notation, and fixed on a
  // tie: 1500 stays "1500", while 100000 becomes "1e+05". The scientific form always has an
  // exponent, as in "1.5e+03".
  const auto result =
      form == engine::FloatForm::Scientific
          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
          : std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
  return std::string(buffer, result.ptr);
}

template <class T>
void ExpectSameAsStd(T value) {
  for (auto form : {engine::FloatForm::Shortest, engine::FloatForm::Scientific}) {
    // The portable routine is called directly and ShortestText separately, so both are checked
    // whichever way the latter makes its text.
    EXPECT_EQ(engine::detail::PortableShortest(value, form), StdText(value, form))
        << "value " << StdText(value, engine::FloatForm::Scientific) << " form " << static_cast<int>(form);
    EXPECT_EQ(engine::ShortestText(value, form), StdText(value, form));
  }
}

// Includes both zeros, whose sign must survive, the limits of the type and the infinities. Above
// 2^24 floats are two apart, so 16777217.0f is stored as 16777216 and must be written that way.
TEST(ShortestText, MatchesToCharsOnATableOfFloats) {
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.1f,
                          0.2f,
                          0.3f,
                          1.5f,
                          2.5f,
                          100.0f,
                          1500.0f,
                          1e7f,
                          1.25e7f,
                          1e10f,
                          123456789.0f,
                          16777216.0f,
                          16777217.0f,
                          1e-5f,
                          1e-7f,
                          3.14159265f,
                          0.999999f,
                          1e38f,
                          8.589974e9f,
                          0.3333333f,
                          9.999999e-4f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::epsilon(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float value : values) ExpectSameAsStd(value);
}

// 0.1 + 0.2 needs all 17 digits, 0.30000000000000004, where a shorter text would read back as
// another number. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is stored as
// ...992. The smallest subnormal, the smallest normal and the largest double are here too.
TEST(ShortestText, MatchesToCharsOnATableOfDoubles) {
  const double values[] = {0.0,
                           0.1,
                           0.1 + 0.2,
                           1.0 / 3.0,
                           2.0 / 3.0,
                           1e20,
                           1e21,
                           1e22,
                           1e23,
                           123456789012345680000.0,
                           5e-324,
                           1e-7,
                           0.5,
                           9007199254740993.0,
                           4.35,
                           2.675,
                           1e15,
                           1e16,
                           1.7976931348623157e308,
                           2.2250738585072014e-308,
                           -42.125,
                           299792458.0};
  for (double value : values) ExpectSameAsStd(value);
}

// Powers of two have an uneven gap either side (where a shortest-digit search most easily goes
// wrong), then a sweep of random bit patterns over the whole range.
TEST(ShortestText, MatchesToCharsOnPowersOfTwoAndRandomBits) {
  // At 1.0f the next float up is 2^-23 away and the next one down only 2^-24. The loop takes each
  // power a float can hold, from the smallest subnormal at -149; the one for doubles takes every
  // seventh exponent, from -1074 to 1019.
  for (int e = -149; e <= 127; ++e) ExpectSameAsStd(std::ldexp(1.0f, e));
  for (int e = -1074; e <= 1023; e += 7) ExpectSameAsStd(std::ldexp(1.0, e));
  std::mt19937_64 random(24);
  for (int i = 0; i < 3000; ++i) {
    const auto bits32 = static_cast<std::uint32_t>(random());
    float f;
    // Copying the bytes reaches subnormals, infinities and very large or small exponents, which a
    // random number from an ordinary range would hardly ever hit.
    std::memcpy(&f, &bits32, sizeof f);
    // NaN patterns are left out, as their sign and payload bits have no single agreed text.
    // Infinities stay in.
    if (!std::isnan(f)) ExpectSameAsStd(f);
    const std::uint64_t bits64 = random();
    double d;
    std::memcpy(&d, &bits64, sizeof d);
    if (!std::isnan(d)) ExpectSameAsStd(d);
  }
}

}  // namespace
