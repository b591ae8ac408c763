// SHA-256 without OpenSSL (the browser build): engine/core/Digests.h, same bytes.
#include "analytics/publisher/SHA256Util.h"
#include "engine/core/Digests.h"

namespace Tervalo::Analytics {

std::string SHA256Util::Hash(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t byte : engine::digest::Sha256(value)) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0f]);
  }
  return out;
}

}  // namespace Tervalo::Analytics
