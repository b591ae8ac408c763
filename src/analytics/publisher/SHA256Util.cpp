/*
 * Hashes the bytes in one OpenSSL call, then spells the digest out as text.
 */
#include "analytics/publisher/SHA256Util.h"

#include <openssl/sha.h>

namespace Tervalo::Analytics {

std::string SHA256Util::Hash(std::string_view value) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(value.data()), value.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(std::size_t{2} * SHA256_DIGEST_LENGTH);
  // The high four bits come first, so the byte 0xa7 becomes "a7".
  for (unsigned char byte : digest) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0f]);
  }
  return out;
}

}  // namespace Tervalo::Analytics
