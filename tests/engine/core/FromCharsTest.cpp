#include "engine/core/FromChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The strtod path (the browser build's FromChars) must read what std::from_chars reads: the same
// value, the same end and the same error, on texts a content file may hold and on the white space,
// signs and hex forms where strtod's own rules differ.
template <class T>
void ExpectAsFromChars(const std::string& text) {
  T expected = T(-7), got = T(-7);
  const char* first = text.data();
  const char* last = first + text.size();
  const auto want = std::from_chars(first, last, expected);
  const auto have = engine::detail::StrtodFromChars(first, last, got);
  EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
  EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << text << '"';
  if (want.ec == std::errc() && std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
  } else if (want.ec == std::errc()) {
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
        << '"' << text << "\" read " << got << ", not " << expected;
  }
}

TEST(FromChars, StrtodPathReadsAsFromChars) {
  const char* texts[] = {
      "0",
      "-0",
      "1",
      "-1.5",
      "0.1",
      "3.14159",
      "1e10",
      "1E-5",
      "2.5e+3",
      ".5",
      "5.",
      "1e",
      "1e+",
      "-",
      "",
      ".",
      "e5",
      "12abc",
      "1.5.2",
      "1,5",
      "inf",
      "-infinity",
      "nan",
      "NaN(123)",
      "1e400",
      "-1e400",
      "1e-400",
      "123456789012345678901234567890",
      // White space and signs: from_chars takes none of them in front.
      " 1",
      "\t1",
      "\n1",
      "\v1",
      "\f1",
      "\r1",
      "+1",
      "-+1",
      "- 1",
      "1 ",
      "1\v",
      // The hex form: from_chars' general format reads the "0" and stops.
      "0x10",
      "-0x1p3",
      "0X1",
      "1x2",
      "0x",
  };
  for (const char* text : texts) {
    ExpectAsFromChars<float>(text);
    ExpectAsFromChars<double>(text);
  }
}

}  // namespace
