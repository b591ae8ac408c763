// The save digests without OpenSSL (the browser build): engine/core/Digests.h, same bytes.
#include <limits>
#include <stdexcept>

#include "engine/core/Digests.h"
#include "services/save/SaveDigest.h"

namespace Tervalo::Lite::Utils::SaveDigest {

Bytes HmacMd5(std::string_view key, std::string_view data) { return engine::digest::HmacMd5(key, data); }

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  // Base64 turns each started group of 3 bytes into 4 characters, so this bound keeps the text's
  // length within an int: 2147483647 / 4 * 3 = 1610612733 bytes give 2147483644 characters.
  // Dividing first keeps the product from overflowing.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) / 4 * 3)
    throw std::length_error("TERVALO LITE: value too large to encode as base64");
  return engine::digest::Base64Encode(bytes.data(), bytes.size());
}

std::optional<Bytes> Base64Decode(std::string_view text) { return engine::digest::Base64Decode(text); }

}  // namespace Tervalo::Lite::Utils::SaveDigest
