/*
 * Checks the engine's digests and base64 in two ways: against fixed published results, and against
 * OpenSSL on pseudo-random bytes. The OpenSsl helpers compute the reference values, and Hex turns
 * digests into text so that a mismatch can be read in the test output. Base64 is also checked as a
 * round trip, and the decoder must return an empty optional for malformed text.
 */
#include "engine/core/Digests.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <random>
#include <string>

namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // The high half of the byte comes first, so 0x0b becomes "0b" and keeps its leading zero.
  for (std::size_t i = 0; i < size; ++i) out += {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
  return out;
}
template <class Bytes>
std::string Hex(const Bytes& bytes) {
  return Hex(bytes.data(), bytes.size());
}

// The buffer has room for the largest digest OpenSSL knows; HMAC reports the length really used,
// 16 bytes for MD5 and 32 for SHA-256, and only those are turned into hex.
std::string OpenSslHmac(const EVP_MD* hash, const std::string& key, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(hash, key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), out, &length);
  return Hex(out, length);
}
std::string OpenSslSha256(const std::string& data) {
  unsigned char out[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out);
  return Hex(out, sizeof out);
}
std::string OpenSslBase64(const std::string& data) {
  // Four characters for each started group of three bytes, plus one for the terminating zero that
  // EVP_EncodeBlock writes. Four bytes give 6 / 3 * 4 + 1 = 9; the call returns 8, and the resize
  // below drops the zero.
  std::string out((data.size() + 2) / 3 * 4 + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Published vectors: RFC 2202 (HMAC-MD5), FIPS 180-2 (SHA-256), RFC 4231 (HMAC-SHA-256), RFC 4648
// (base64).
TEST(Digests, KnownVectors) {
  EXPECT_EQ(Hex(engine::digest::HmacMd5(std::string(16, '\x0b'), "Hi There")),
            "9294727a3638bb1c13f48ef8158bfc9d");
  EXPECT_EQ(Hex(engine::digest::HmacMd5("Jefe", "what do ya want for nothing?")),
            "750c783e6ab0b503eaa86e310a5db738");
  // A key of 80 bytes exceeds the 64-byte block, so HMAC has to hash it before use. The 131-byte
  // key below does the same for SHA-256.
  EXPECT_EQ(Hex(engine::digest::HmacMd5(std::string(80, '\xaa'),
                                        "Test Using Larger Than Block-Size Key - Hash Key First")),
            "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd");
  EXPECT_EQ(Hex(engine::digest::Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex(engine::digest::Sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(engine::digest::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(Hex(engine::digest::HmacSha256(std::string(131, '\xaa'),
                                           "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  // Lengths 0 to 5 meet each remainder modulo three, and so endings with no, one and two padding
  // signs.
  const struct {
    const char* plain;
    const char* encoded;
  } base64[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
  for (const auto& c : base64) {
    const std::string plain = c.plain;
    EXPECT_EQ(engine::digest::Base64Encode(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()),
              c.encoded);
    const auto decoded = engine::digest::Base64Decode(c.encoded);
    ASSERT_TRUE(decoded.has_value()) << c.encoded;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
  }
}

// Every length across the block and padding boundaries, keys shorter and longer than a block.
TEST(Digests, SameBytesAsOpenSslOnRandomInputs) {
  // The fixed seed gives the same inputs in each run, so a failing length can be reproduced.
  std::mt19937 random(7);
  auto bytes = [&random](std::size_t n) {
    std::string s(n, '\0');
    // Keeps the low byte of each draw. Zero bytes can occur, so data and keys must be passed on
    // with their length and not as C strings.
    for (char& c : s) c = static_cast<char>(random());
    return s;
  };
  // Both hashes append at least nine bytes of padding and length: 55 bytes still fit one 64-byte
  // block, 56 need a second. The range crosses this edge several times.
  for (std::size_t length = 0; length <= 200; ++length) {
    const std::string data = bytes(length);
    // Key lengths run from 0 to 96 and start again: data of 97 bytes gets an empty key, data of 65
    // to 96 bytes a key longer than the block.
    const std::string key = bytes(length % 97);
    EXPECT_EQ(Hex(engine::digest::HmacMd5(key, data)), OpenSslHmac(EVP_md5(), key, data)) << length;
    EXPECT_EQ(Hex(engine::digest::HmacSha256(key, data)), OpenSslHmac(EVP_sha256(), key, data)) << length;
    EXPECT_EQ(Hex(engine::digest::Sha256(data)), OpenSslSha256(data)) << length;
    const std::string encoded =
        engine::digest::Base64Encode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    EXPECT_EQ(encoded, OpenSslBase64(data)) << length;
    const auto decoded = engine::digest::Base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), data);
  }
}

// The cases are lengths that are no multiple of four, too much padding, a space, a character
// outside the alphabet, padding in front, and padding followed by more data.
TEST(Digests, Base64DecodeRefusesWhatIsNotStrictBase64) {
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v YmE=", "Zm9*", "=Zm9", "Zg==Zg=="})
    EXPECT_FALSE(engine::digest::Base64Decode(bad).has_value()) << bad;
}

}  // namespace
