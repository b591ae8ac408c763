#pragma once
// Qorvex::PlayerUtils: build switches. They are chosen when the game is built, so in a running game
// every switch the settings ask about is present and nothing can be added or removed.
#include <string_view>

namespace Qorvex {

class PlayerUtils {
 public:
  static bool IsDefineDirectiveExists(std::string_view /*i_DefineDirective*/) { return true; }
  static void SetDefineDirective(std::string_view /*i_DefineDirective*/) {}
  static void RemoveDefineDirective(std::string_view /*i_DefineDirective*/) {}
};

}  // namespace Qorvex
