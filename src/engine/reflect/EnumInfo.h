#pragma once
// engine::reflect::EnumInfo: an enumeration's registered name and its values by name. Content files
// write enumerations by name; an integer that matches a registered value is accepted too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::reflect {

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> values;

  std::optional<std::int64_t> ValueOf(std::string_view valueName) const {
    for (const auto& [n, v] : values)
      if (n == valueName) return v;
    return std::nullopt;
  }
  const std::string* NameOf(std::int64_t value) const {
    for (const auto& [n, v] : values)
      if (v == value) return &n;
    return nullptr;
  }
};

}  // namespace engine::reflect
