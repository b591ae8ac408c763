#pragma once
// Qorvex::ModuleSettings: which framework modules are on (part of GameSettings).
// enableAnalytics false (the default of a new asset) makes the game-side analytics drop every
// level event.
#include <string_view>

namespace Qorvex {

class ModuleSettings {
 public:
  // The build switch that includes the analytics module.
  static constexpr std::string_view ANALYTICS_DIRECTIVE = "TERVALO_ANALYTICS";

  bool enableAnalytics = false;

  // Sets enableAnalytics to whether the analytics build switch is present (always, in a running
  // game). Nothing in the game calls it.
  void GetAnalytics();
  // Adds or removes the build switch at authoring time; nothing to do in a running game.
  void UpdateAnalytics() {}
};

}  // namespace Qorvex
