/*
 * Ties a stored on/off flag to the haptic player. The flag is read once while the object is built;
 * after that the player holds the live state, and a toggle flips it there before writing it back.
 */
#include "feedback/haptics/HapticsManager.h"

#include <stdexcept>

#include "services/save/SaveSystemJson.h"

namespace Qorvex {

using Tervalo::Lite::Utils::ISaveSystem;
using Tervalo::Lite::Utils::SaveMode;

// Runs inside the constructor's initializer list, so a null pointer throws before GetValue is
// called through it.
std::shared_ptr<ISaveSystem> HapticsManager::Required(std::shared_ptr<ISaveSystem> saveSystem) {
  if (!saveSystem)
    throw std::invalid_argument("HapticsManager needs a save system; pass the loaded \"SaveData\" one");
  return saveSystem;
}

// _saveSystem must stay declared before _hapticManager: members are built in declaration order,
// and the second takes its starting state through the first.
HapticsManager::HapticsManager(engine::reactive::Timers& timers, std::shared_ptr<ISaveSystem> saveSystem)
    : _saveSystem(Required(std::move(saveSystem))),
      _hapticManager(timers, _saveSystem->GetValue<bool>(_hapticsOnKey, true)) {}

std::shared_ptr<HapticsManager> HapticsManager::ForSaveData(engine::reactive::Timers& timers,
                                                            engine::DataFolder folder) {
  auto save = std::make_shared<Tervalo::Lite::Utils::SaveSystemJson>(std::move(folder), "SaveData",
                                                                     /*saveCooldown=*/false,
                                                                     /*saveCooldownFrequency=*/1.0f,
                                                                     /*useHash=*/true);
  bool valid = false;
  save->InitSaveData(valid);  // a file that fails its check still holds the player's choice
  return std::make_shared<HapticsManager>(timers, std::move(save));
}

void HapticsManager::ToggleHaptics() {
  _hapticManager.ToggleHaptic();
  // Stores the state read back after the flip, so the saved value matches what the player now
  // holds.
  _saveSystem->SetValue(_hapticsOnKey, _hapticManager.HapticEnabled(), SaveMode::Force);
}

}  // namespace Qorvex
