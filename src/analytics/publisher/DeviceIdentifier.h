#pragma once
// Tervalo::Analytics::DeviceIdentifier: the device's unique identifier as the platform reports it.
// On the desktop that is the machine id ("/etc/machine-id", then "/var/lib/dbus/machine-id"), else
// the host name, else "unknown-device"; it is only ever hashed (UserIdManager). SetOverride replaces
// it for the rest of the run (tests standing in for another device); nullopt restores the platform's.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace Tervalo::Analytics {

class DeviceIdentifier {
 public:
  static std::string Get();
  static void SetOverride(std::optional<std::string> identifier);
  // The first line (trailing spaces and line breaks cut) of the first of `files` that has one; empty
  // when none has. A file that is a folder, unreadable or larger than a machine id could be is
  // skipped with a warning.
  static std::string ReadFirst(std::span<const std::filesystem::path> files);
};

}  // namespace Tervalo::Analytics
