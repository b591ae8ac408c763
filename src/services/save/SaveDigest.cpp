#include "services/save/SaveDigest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Tervalo::Lite::Utils::SaveDigest {
namespace {

std::size_t PaddingOf(std::string_view text) {
  const std::size_t last = text.find_last_not_of('=');
  return last == std::string_view::npos ? text.size() : text.size() - last - 1;
}

bool IsDigit64(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// OpenSSL's block decoder skips blanks around the text; a strict reader refuses them, and '='
// anywhere but the last one or two places.
bool IsStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0 || PaddingOf(text) > 2) return false;
  const std::string_view digits = text.substr(0, text.size() - PaddingOf(text));
  return std::all_of(digits.begin(), digits.end(), IsDigit64);
}

}  // namespace

Bytes HmacMd5(std::string_view key, std::string_view data) {
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (!HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(), &length))
    throw std::runtime_error("TERVALO LITE: HMAC-MD5 is not available from OpenSSL");
  digest.resize(length);
  return digest;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  // Encoded, 4 characters per 3 bytes must still fit the int length OpenSSL works in.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) / 4 * 3)
    throw std::length_error("TERVALO LITE: value too large to encode as base64");
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');  // EVP_EncodeBlock ends it with a NUL
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (!IsStrictBase64(text) || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  if (text.empty()) return Bytes{};
  Bytes out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // The block decoder turns the padding into zero bytes; they are not part of the value.
  out.resize(static_cast<std::size_t>(written) - PaddingOf(text));
  return out;
}

}  // namespace Tervalo::Lite::Utils::SaveDigest
