// The digest's text form, the same on every build (the desktop's and the browser's digests differ only
// in the library that computes them).
#include "services/save/SaveDigest.h"

namespace Tervalo::Lite::Utils::SaveDigest {

std::string ToUpperHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0F]);
  }
  return hex;
}

}  // namespace Tervalo::Lite::Utils::SaveDigest
