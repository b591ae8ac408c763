#pragma once
// Qorvex::GameInstaller: the project container's installer (a settings asset,
// "settings/GameInstaller"): the framework-wide services, the settings and the level records.
// Its bindings, in this order:
//    1. the StorageManager is made
//    2. (haptics setup) the "SaveData" save system is made and loaded
//    3. (haptics setup) the HapticsManager is made over it
//    4. the signal bus
//    5. gameSettings as GameSettings, then generalSettings as GeneralSettings
//    6. LevelLoader from the hierarchy (inactive included), single
//    7. the StorageManager instance, single, queued for injection
//    8. (haptics setup) the HapticsManager instance, single, queued for injection
//    9. GameManager from the hierarchy (inactive included), single
//   10. the fifteen level records: the six level-flow records with a required subscriber, then the
//       nine display and overlay records without
// Steps 2, 3 and 8 are the IHapticsSetup's: the one given in code (UseHapticsSetup), else the one the
// asset names in `haptics`: "SaveData" is SaveDataHapticsSetup over the engine::DataFolder that an
// earlier installer of the project container binds (its absence is logged as an error) and the
// world's timers; with "None" (a new asset's default) the steps are skipped and no HapticsManager is
// bound. Without the native haptics class the setup binds nothing either (see SaveDataHapticsSetup);
// on the desktop the Java bridge's stand-in serves as that class. The StorageManager is injected with the
// signal bus and the application's engine::Preferences, which another installer of the project container
// binds. A missing settings asset is a content error: it is logged with the field's name and the defaults of
// a new asset are bound in its place. The asset itself is shared read-only: copy it to give the copy a
// haptics setup.
#include <cstdint>
#include <memory>

#include "engine/di/InstallerAsset.h"
#include "framework/installers/IHapticsSetup.h"
#include "framework/settings/GameSettings.h"
#include "framework/settings/GeneralSettings.h"

namespace Qorvex {

class GameInstaller : public engine::di::InstallerAsset {
 public:
  std::shared_ptr<const GameSettings> gameSettings;
  std::shared_ptr<const GeneralSettings> generalSettings;
  enum class Haptics : std::int32_t { None = 0, SaveData = 1 };
  Haptics haptics = Haptics::None;

  void UseHapticsSetup(std::shared_ptr<IHapticsSetup> setup) { hapticsSetup_ = std::move(setup); }
  void InstallBindings(engine::di::Container& container) override;

 private:
  // The setup for this installation (the asset itself never changes: it installs again on every load).
  std::shared_ptr<IHapticsSetup> HapticsSetupFor(engine::di::Container& container) const;

  std::shared_ptr<IHapticsSetup> hapticsSetup_;
};

}  // namespace Qorvex
