/*
 * Tries sources in a fixed order and returns the first non-empty answer, except that an override
 * wins even when it is empty.
 */
#include "analytics/publisher/DeviceIdentifier.h"

#include <unistd.h>

#include <fstream>

namespace Tervalo::Analytics {
namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> value;
  return value;
}

// A file that cannot be opened gives an empty line, which sends Get on to its next source.
std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

}  // namespace

std::string DeviceIdentifier::Get() {
  if (Override()) return *Override();
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    if (std::string id = FirstLine(file); !id.empty()) return id;
  // Zero-filled and one byte longer than the size passed, so even a cut-off host name stays
  // terminated.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') return host;
  return "unknown-device";
}

void DeviceIdentifier::SetOverride(std::optional<std::string> identifier) {
  Override() = std::move(identifier);
}

}  // namespace Tervalo::Analytics
