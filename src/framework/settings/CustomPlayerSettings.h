#pragma once
// Qorvex::CustomPlayerSettings: the identity of the build (part of GeneralSettings). Nothing in the
// running game reads it; the operations copy to and from the build's settings when authoring.
#include <string>

namespace Qorvex {

class CustomPlayerSettings {
 public:
  std::string gameName = "Game Name";
  std::string bundleIdentifier = "com.example.game";
  std::string buildVersion = "1.0.0";

  void ResetSettings() {}
  void FetchSettings() {}
  void Save() {}
};

}  // namespace Qorvex
