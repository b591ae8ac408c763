#pragma once
// Qorvex::GeneralSettings: the settings asset of the build's identity and the level rules
// ("settings/GeneralSettings"). Shared read-only; bound as an instance by GameInstaller.
#include "framework/settings/CustomPlayerSettings.h"
#include "framework/settings/LevelSettings.h"

namespace Qorvex {

class GeneralSettings {
 public:
  CustomPlayerSettings playerSettings;
  LevelSettings levelSettings;
};

}  // namespace Qorvex
