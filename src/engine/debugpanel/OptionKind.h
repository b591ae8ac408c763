#pragma once
// engine::debugpanel::OptionKind: what a row of the debug panel shows and edits.
#include <string_view>

namespace engine::debugpanel {

enum class OptionKind { Int, Float, Bool, String, Enum, Action };

constexpr std::string_view ToString(OptionKind kind) {
  switch (kind) {
    case OptionKind::Int:
      return "int";
    case OptionKind::Float:
      return "float";
    case OptionKind::Bool:
      return "bool";
    case OptionKind::String:
      return "string";
    case OptionKind::Enum:
      return "enum";
    case OptionKind::Action:
      return "action";
  }
  return "?";
}

}  // namespace engine::debugpanel
