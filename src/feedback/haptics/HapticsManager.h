#pragma once
// Qorvex::HapticsManager: the game's haptics. It keeps the player's on/off choice in a save system
// under "Settings:HapticsOn" (absent: on) and plays through a HapticManager over the phone's
// implementation (HapticAndroid; the Java stand-in on the desktop).
//
// What it promises:
// - Construction reads the choice once from the save system (GetValue, default true).
// - ToggleHaptics() flips the choice and stores it at once (SetValue, SaveMode::Force): the file
//   holds the new value when the call returns, and the next HapticsManager made from that file
//   starts with it.
// - PlayHapticImpact / PlayHapticNotification / PlayHapticSelection forward to the HapticManager,
//   which drops them while haptics are off or unsupported.
//
// Needs: a loaded save system (InitSaveData) that it shares; a Java bridge with the haptics class
// (see HapticAndroid.h); `timers` outliving it. Made once per program by the composition root;
// ForSaveData() makes it the way the game does.
#include <memory>
#include <string_view>

#include "engine/reactive/Timers.h"
#include "engine/storage/DataFolder.h"
#include "feedback/haptics/HapticImpactType.h"
#include "feedback/haptics/HapticManager.h"
#include "feedback/haptics/HapticNotificationType.h"
#include "services/save/ISaveSystem.h"

namespace Qorvex {

class HapticsManager {
 public:
  static constexpr std::string_view _hapticsOnKey = "Settings:HapticsOn";

  // Throws std::invalid_argument for a null save system.
  HapticsManager(engine::reactive::Timers& timers,
                 std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> saveSystem);

  // The game's own: its "SaveData" save system in `folder` (save cool-down off, frequency 1 s,
  // hashing on), loaded at once with its validity ignored, and the manager over it.
  static std::shared_ptr<HapticsManager> ForSaveData(engine::reactive::Timers& timers,
                                                     engine::DataFolder folder);

  bool HapticEnabled() const { return _hapticManager.HapticEnabled(); }
  bool HapticSupported() const { return _hapticManager.HapticSupported(); }
  void ToggleHaptics();

  void PlayHapticImpact(Tervalo::Native::HapticImpactType hapticType) {
    _hapticManager.HapticImpact(hapticType);
  }
  void PlayHapticNotification(Tervalo::Native::HapticNotificationType hapticType) {
    _hapticManager.HapticNotification(hapticType);
  }
  void PlayHapticSelection() { _hapticManager.HapticSelection(); }

 private:
  static std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> Required(
      std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> saveSystem);

  std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> _saveSystem;
  Tervalo::Native::HapticManager _hapticManager;
};

}  // namespace Qorvex
