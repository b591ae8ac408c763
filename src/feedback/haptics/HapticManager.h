#pragma once
// Tervalo::Native::HapticManager: the on/off switch in front of a haptics implementation. Every
// play and cancel request reaches the implementation only while it reports support and the switch
// is on; otherwise it does nothing, silently.
//   HapticManager(timers, enabled)        the phone's implementation: a HapticAndroid with the
//                                         default cooldown and profiles (on the desktop, its stand-in)
//   HapticManager(enabled, hapticNative)  a given one (a HapticEditor where there is no Java bridge);
//                                         null throws std::invalid_argument
// ToggleHaptic() flips the switch; a vibration already running is not cancelled.
#include <memory>

#include "engine/reactive/Timers.h"
#include "feedback/haptics/IHapticNative.h"

namespace Tervalo::Native {

class HapticManager {
 public:
  explicit HapticManager(engine::reactive::Timers& timers, bool hapticEnabled = true);
  HapticManager(bool hapticEnabled, std::shared_ptr<IHapticNative> hapticNative);

  bool HapticSupported() const { return _hapticNative->HapticSupported(); }
  bool HapticEnabled() const { return _hapticEnabled; }
  void ToggleHaptic() { _hapticEnabled = !_hapticEnabled; }

  void HapticSelection();
  void HapticNotification(HapticNotificationType feedbackType);
  void HapticImpact(HapticImpactType feedbackType);
  void HapticCancel();

 private:
  bool Allowed() const { return HapticSupported() && _hapticEnabled; }

  std::shared_ptr<IHapticNative> _hapticNative;
  bool _hapticEnabled = true;
};

}  // namespace Tervalo::Native
