#pragma once
// Tervalo::Analytics::Sdk::CollectorUrl: the collector's address as the SDK checks and shows it.
//   Parse(url)  nullopt, with `error` saying why, for what is not an absolute http(s) URL, and for
//               plain http to any host but the loopback (127.0.0.0/8, ::1, "localhost"): events carry
//               the player's ids and must not cross a network unencrypted
//   Display()   scheme, host, port and path only: user name, password, query and fragment (where
//               credentials and keys travel) never reach a log line
#include <optional>
#include <string>
#include <string_view>

namespace Tervalo::Analytics::Sdk {

class CollectorUrl {
 public:
  static std::optional<CollectorUrl> Parse(std::string_view url, std::string& error);

  const std::string& Full() const { return full_; }
  const std::string& Display() const { return display_; }

 private:
  std::string full_;
  std::string display_;
};

}  // namespace Tervalo::Analytics::Sdk
