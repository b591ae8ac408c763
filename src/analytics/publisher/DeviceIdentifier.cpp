/*
 * Finds a text that identifies the device by trying sources in a fixed order, where an override
 * short-circuits every file and host lookup.
 */
#include "analytics/publisher/DeviceIdentifier.h"

#include <unistd.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/BoundedRead.h"

namespace Tervalo::Analytics {
namespace {

// Get tests presence, not content, so an override holding an empty string still wins.
std::optional<std::string>& Override() {
  static std::optional<std::string> value;
  return value;
}

// A machine id is 32 hexadecimal digits and a line break; anything much longer is not one.
constexpr std::uint64_t kMaxIdFile = 4096;

}  // namespace

std::string DeviceIdentifier::ReadFirst(std::span<const std::filesystem::path> files) {
  for (const std::filesystem::path& file : files) {
    std::error_code ec;
    // The error-code overload keeps a failed check from throwing; a missing file is passed over
    // without a warning.
    if (!std::filesystem::exists(file, ec)) continue;
    std::string error;
    const std::optional<std::string> text = engine::ReadFileBounded(file, kMaxIdFile, error);
    if (!text) {
      engine::Log::Warning("TERVALO ANALYTICS: {}: {}; not used as the device id", file.string(), error);
      continue;
    }
    // Without a line break find gives npos and substr keeps the whole text; "ab12 \r\n" ends as
    // "ab12".
    std::string line = text->substr(0, text->find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) return line;
  }
  return {};
}

std::string DeviceIdentifier::Get() {
  if (Override()) return *Override();
  static const std::filesystem::path files[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
  if (std::string id = ReadFirst(files); !id.empty()) return id;
  // gethostname may leave a truncated name unterminated, so the last zeroed byte is kept out of
  // its reach.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') return host;
  return "unknown-device";
}

void DeviceIdentifier::SetOverride(std::optional<std::string> identifier) {
  Override() = std::move(identifier);
}

}  // namespace Tervalo::Analytics
