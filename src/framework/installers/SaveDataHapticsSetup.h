#pragma once
// Qorvex::SaveDataHapticsSetup: the game's haptics for GameInstaller: the "SaveData" save system in
// the data folder (save cool-down off, frequency 1 s, hashing on, loaded at once, validity ignored)
// and the HapticsManager over it, bound as a single instance and queued for injection.
// Without a Java bridge that knows the haptics class (a build with no native side) the manager
// cannot be made: that is logged once and nothing is bound, so the game runs without haptics.
#include <memory>

#include "engine/reactive/Timers.h"
#include "engine/storage/DataFolder.h"
#include "framework/installers/IHapticsSetup.h"

namespace Qorvex {

class HapticsManager;

class SaveDataHapticsSetup final : public IHapticsSetup {
 public:
  SaveDataHapticsSetup(engine::reactive::Timers& timers, engine::DataFolder folder)
      : timers_(timers), folder_(std::move(folder)) {}

  void CreateHapticsManager() override;
  void BindHapticsManager(engine::di::Container& container) override;
  const std::shared_ptr<HapticsManager>& Manager() const { return manager_; }

 private:
  engine::reactive::Timers& timers_;
  engine::DataFolder folder_;
  std::shared_ptr<HapticsManager> manager_;
};

}  // namespace Qorvex
