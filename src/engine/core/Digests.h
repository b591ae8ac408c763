/*
 * Computes message digests and keyed digests over bytes in memory, and converts bytes to and from
 * base64 text. Both hashes work the same way: pad a copy of the whole message, run each 64-byte
 * block through 64 rounds that update the chaining words h, then write those words out as bytes,
 * low byte first in Md5 and high byte first in Sha256. Hmac takes the hash as a parameter, so the
 * two keyed functions share all their steps. Decoding reports malformed text as an empty optional.
 */
#pragma once
// MD5, HMAC-MD5, SHA-256 and standard base64, small and dependency-free, for the browser build
// (which has no OpenSSL; the desktop build keeps OpenSSL). Same bytes as OpenSSL's HMAC(EVP_md5()),
// SHA256() and EVP_EncodeBlock; tests hold them to that.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::digest {

using Bytes = std::vector<std::uint8_t>;

namespace detail {

// For both rotations n must be 1 to 31, since 0 would shift by 32, which is undefined. The callers
// here stay within 2 to 25.
constexpr std::uint32_t Rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Pads a message the way MD5 and SHA-256 both do: 0x80, zeros, the bit length (little- or big-endian).
inline Bytes Padded(std::string_view data, bool bigEndianLength) {
  Bytes m(data.begin(), data.end());
  const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
  // The 0x80 byte is added even when the message already fills its block. 3 bytes pad to 64 in
  // all, but 56 bytes become 57, miss the slot for the length and run on to 128.
  m.push_back(0x80);
  while (m.size() % 64 != 56) m.push_back(0);
  for (int i = 0; i < 8; ++i)
    m.push_back(static_cast<std::uint8_t>(bits >> (bigEndianLength ? 56 - 8 * i : 8 * i)));
  return m;
}

}  // namespace detail

inline std::array<std::uint8_t, 16> Md5(std::string_view data) {
  static constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                               5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                               4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                               6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  // Built once, on the first call. The sine is taken in radians and its absolute value is below 1,
  // so the product fits in 32 bits.
  static const auto kTable = [] {
    std::array<std::uint32_t, 64> k{};
    for (int i = 0; i < 64; ++i)
      k[i] = static_cast<std::uint32_t>(std::fabs(std::sin(i + 1.0)) * 4294967296.0);
    return k;
  }();
  std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const Bytes m = detail::Padded(data, false);
  for (std::size_t block = 0; block < m.size(); block += 64) {
    std::uint32_t w[16];
    // Words are little-endian: bytes 01 02 03 04 give 0x04030201. The top byte is widened to
    // unsigned first, because a promoted int would overflow when shifted by 24.
    for (int i = 0; i < 16; ++i)
      w[i] = m[block + 4 * i] | (m[block + 4 * i + 1] << 8) | (m[block + 4 * i + 2] << 16) |
             (static_cast<std::uint32_t>(m[block + 4 * i + 3]) << 24);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
      // f mixes b, c and d differently in each group of 16 rounds, and g picks the message word.
      // The factors 5, 3 and 7 are odd, so each group still reads every word once; round 16 takes
      // word 1, round 17 word 6.
      std::uint32_t f;
      int g;
      if (i < 16)
        f = (b & c) | (~b & d), g = i;
      else if (i < 32)
        f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
      else if (i < 48)
        f = b ^ c ^ d, g = (3 * i + 5) % 16;
      else
        f = c ^ (b | ~d), g = (7 * i) % 16;
      // The order matters: c must take the old b before b changes, and a is replaced last because
      // the sum still needs its old value.
      const std::uint32_t next = d;
      d = c;
      c = b;
      b = b + detail::Rotl(a + f + kTable[i] + w[g], static_cast<int>(kShift[i]));
      a = next;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d;
  }
  std::array<std::uint8_t, 16> out{};
  // Output byte 5 is bits 8 to 15 of h[1].
  for (int i = 0; i < 16; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (8 * (i % 4)));
  return out;
}

inline std::array<std::uint8_t, 32> Sha256(std::string_view data) {
  static constexpr std::uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
  std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const Bytes m = detail::Padded(data, true);
  for (std::size_t block = 0; block < m.size(); block += 64) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
      w[i] = (static_cast<std::uint32_t>(m[block + 4 * i]) << 24) | (m[block + 4 * i + 1] << 16) |
             (m[block + 4 * i + 2] << 8) | m[block + 4 * i + 3];
    // Each new word depends on those 2, 7, 15 and 16 places back, so the schedule must be filled
    // in ascending order.
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 = detail::Rotr(w[i - 15], 7) ^ detail::Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = detail::Rotr(w[i - 2], 17) ^ detail::Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t t1 = hh + (detail::Rotr(e, 6) ^ detail::Rotr(e, 11) ^ detail::Rotr(e, 25)) +
                               ((e & f) ^ (~e & g)) + k[i] + w[i];
      const std::uint32_t t2 =
          (detail::Rotr(a, 2) ^ detail::Rotr(a, 13) ^ detail::Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      // Runs from hh down to a so that each variable takes its neighbour's old value; e needs d
      // before d is overwritten. t1 and t2 were computed from the values before the shift.
      hh = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
  }
  std::array<std::uint8_t, 32> out{};
  for (int i = 0; i < 32; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return out;
}

// HMAC (RFC 2104) over a hash of 64-byte blocks (MD5 and SHA-256 both).
template <class Hash>
Bytes Hmac(std::string_view key, std::string_view data, Hash hash) {
  // Shorter keys keep the trailing zeros, a key of exactly 64 bytes is used as it is, and a longer
  // one is replaced by its hash.
  std::string block(64, '\0');
  if (key.size() > 64) {
    const auto hashed = hash(key);
    std::memcpy(block.data(), hashed.data(), hashed.size());
  } else {
    std::memcpy(block.data(), key.data(), key.size());
  }
  std::string inner(block), outer(block);
  for (std::size_t i = 0; i < 64; ++i) inner[i] ^= 0x36, outer[i] ^= 0x5c;
  inner.append(data);
  const auto innerHash = hash(inner);
  // The outer message is the 64-byte key block plus the inner digest: 80 bytes with MD5, 96 with
  // SHA-256.
  outer.append(reinterpret_cast<const char*>(innerHash.data()), innerHash.size());
  const auto mac = hash(outer);
  return Bytes(mac.begin(), mac.end());
}

inline Bytes HmacMd5(std::string_view key, std::string_view data) { return Hmac(key, data, Md5); }
inline Bytes HmacSha256(std::string_view key, std::string_view data) { return Hmac(key, data, Sha256); }

inline std::string Base64Encode(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for each started group of three bytes: size 4 gives 6 / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    // Bytes past the end count as zero and are not read. The single byte 0x4D gives n = 0x4D0000,
    // digits 19 and 16, hence "TQ==".
    const std::uint32_t n =
        (bytes[i] << 16) | (i + 1 < size ? bytes[i + 1] << 8 : 0) | (i + 2 < size ? bytes[i + 2] : 0);
    out.push_back(kDigits[(n >> 18) & 63]);
    out.push_back(kDigits[(n >> 12) & 63]);
    out.push_back(i + 1 < size ? kDigits[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < size ? kDigits[n & 63] : '=');
  }
  return out;
}

// Strict standard base64: a multiple of four characters, '=' only as the last one or two.
inline std::optional<Bytes> Base64Decode(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // Empty text passes this check and decodes to an empty vector, not to nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  // Stops at two, so a third '=' from the end is treated as data and rejected by value().
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t n = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      // Only the counted trailing positions stand for zero bits; an '=' anywhere else gets -1 and
      // fails the whole decode.
      const bool pad = i + j >= text.size() - padding;
      const int v = pad ? 0 : value(text[i + j]);
      if (v < 0) return std::nullopt;
      n = (n << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n));
  }
  // Each '=' stands for one byte that was not in the input: "TQ==" first yields three bytes and is
  // cut to one.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace engine::digest
