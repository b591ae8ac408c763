#pragma once
// Qorvex::GameSettings: the settings asset of the framework's modules and screens
// ("settings/GameSettings"). Shared read-only; bound as an instance by GameInstaller.
#include "framework/settings/ModuleSettings.h"
#include "framework/settings/VisualSettings.h"

namespace Qorvex {

class GameSettings {
 public:
  ModuleSettings moduleSettings;
  VisualSettings visualSettings;
};

}  // namespace Qorvex
