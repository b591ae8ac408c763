// SHA-256 and its HMAC without OpenSSL (the browser build): engine/core/Digests.h, same bytes.
#include "analytics/publisher/SHA256Util.h"
#include "engine/core/Digests.h"

namespace Tervalo::Analytics {
namespace {

template <class Bytes>
std::string Hex(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t byte : bytes) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0f]);
  }
  return out;
}

}  // namespace

std::string SHA256Util::Hash(std::string_view value) { return Hex(engine::digest::Sha256(value)); }

std::string SHA256Util::Hmac(std::string_view key, std::string_view value) {
  return Hex(engine::digest::HmacSha256(key, value));
}

}  // namespace Tervalo::Analytics
