/*
 * Checks the Base64 encoder and its strict decoder, with known answers in both directions and
 * malformed text that must be refused.
 */
#include "services/save/SaveDigest.h"

#include <gtest/gtest.h>

namespace {

namespace Digest = Tervalo::Lite::Utils::SaveDigest;

Digest::Bytes BytesOf(std::string_view text) { return Digest::Bytes(text.begin(), text.end()); }

// The known answers of RFC 4648, both ways.
TEST(SaveDigestBase64, MatchesTheStandardVectors) {
  // The lengths cover every remainder of three: one byte left over ends in "==", two in "=", none
  // in no padding.
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Digest::Base64Encode(BytesOf(plain)), encoded);
    EXPECT_EQ(Digest::Base64Decode(encoded), BytesOf(plain)) << encoded;
  }
  // Bytes that are not text, including a zero, encode to "AP/77xA=", so nothing may stop at a null
  // byte.
  const Digest::Bytes binary = {0x00, 0xFF, 0xFB, 0xEF, 0x10};
  EXPECT_EQ(Digest::Base64Decode(Digest::Base64Encode(binary)), binary);
}

TEST(SaveDigestBase64, RefusesAnythingButStrictPaddedText) {
  // Covers missing and excess padding, surrounding spaces, padding or a line break inside the
  // text, a foreign character, and data after padding.
  for (const char* bad :
       {"Zg", "Zg=", "Z===", "====", " Zg==", "Zg== ", "Zm=v", "Zm9v\nYg==", "Zm9@", "Zg=A"})
    EXPECT_FALSE(Digest::Base64Decode(bad)) << '"' << bad << '"';
}

}  // namespace
