/*
 * Turns OpenSSL's raw SHA-256 and HMAC-SHA-256 digests into text, with one hex writer serving both
 * the plain and the keyed method.
 */
#include "analytics/publisher/SHA256Util.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace Tervalo::Analytics {
namespace {

std::string Hex(const unsigned char* digest, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    // The high four bits go first, so the byte 0x3a is written as "3a".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0f]);
  }
  return out;
}

}  // namespace

std::string SHA256Util::Hash(std::string_view value) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(value.data()), value.size(), digest);
  return Hex(digest, sizeof digest);
}

std::string SHA256Util::Hmac(std::string_view key, std::string_view value) {
  // Sized for OpenSSL's largest digest; HMAC puts the length it wrote in size (32 for SHA-256),
  // and only that many bytes are converted.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(value.data()), value.size(), digest, &size);
  return Hex(digest, size);
}

}  // namespace Tervalo::Analytics
