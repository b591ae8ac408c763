#pragma once
// Tervalo::Lite::Bootstrap::GameInstaller: the publisher framework's start-up installer (a settings
// asset, "settings/BootGameInstaller", type name "Tervalo.Lite.Bootstrap.GameInstaller"; it goes
// into the project container so that the save system outlives the boot scene). In this order:
//   1. the "SaveData" save system (save cool-down on, 1 second, hashing on) as ISaveSystem, single;
//      made on first request in the data folder the project container binds (engine::DataFolder)
//   2. the message-broker interface to the program's default broker
// The save file is loaded later, by GameInitializer, when the boot loader starts the level load.
#include "engine/di/InstallerAsset.h"

namespace Tervalo::Lite::Bootstrap {

class GameInstaller final : public engine::di::InstallerAsset {
 public:
  static constexpr const char* kSaveFileName = "SaveData";
  static constexpr float kSaveCooldownSeconds = 1.0f;

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Tervalo::Lite::Bootstrap
