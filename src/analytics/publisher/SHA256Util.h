#pragma once
// Tervalo::Analytics::SHA256Util::Hash(value): the SHA-256 of value's bytes (UTF-8 as given), as 64
// lower-case hexadecimal digits in byte order. Used to turn the device's identifier into the
// anonymous user id, so the identifier itself never leaves the device.
#include <string>
#include <string_view>

namespace Tervalo::Analytics {

class SHA256Util {
 public:
  static std::string Hash(std::string_view value);
  // HMAC-SHA-256 of value under key, in the same form.
  static std::string Hmac(std::string_view key, std::string_view value);
};

}  // namespace Tervalo::Analytics
