#pragma once
// The digest helpers of the save system: HMAC-MD5 over a file's bytes, the upper-case hexadecimal form
// two digests are compared in, and standard base64 (with padding) for byte arrays stored as values.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tervalo::Lite::Utils::SaveDigest {

using Bytes = std::vector<std::uint8_t>;

// The 16-byte HMAC-MD5 of `data` under `key`.
Bytes HmacMd5(std::string_view key, std::string_view data);
// Upper-case hexadecimal without separators.
std::string ToUpperHex(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Strict standard base64 (padding required, no whitespace); nullopt for anything else.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace Tervalo::Lite::Utils::SaveDigest
