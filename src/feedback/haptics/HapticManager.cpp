/*
 * Forwards each request to the chosen implementation after one shared check, made anew on every
 * call, so flipping the switch takes effect with the next request. Cancel passes the same check as
 * the play requests.
 */
#include "feedback/haptics/HapticManager.h"

#include <stdexcept>

#include "feedback/haptics/HapticAndroid.h"

namespace Tervalo::Native {

HapticManager::HapticManager(engine::reactive::Timers& timers, bool hapticEnabled)
    : _hapticNative(std::make_shared<HapticAndroid>(timers)), _hapticEnabled(hapticEnabled) {}

HapticManager::HapticManager(bool hapticEnabled, std::shared_ptr<IHapticNative> hapticNative)
    : _hapticNative(std::move(hapticNative)), _hapticEnabled(hapticEnabled) {
  // Tests the member, since the parameter has been moved from. Refusing null here lets the other
  // methods use the pointer without checking it.
  if (!_hapticNative)
    throw std::invalid_argument(
        "HapticManager: the haptics implementation is null; pass a HapticEditor, or use "
        "HapticManager(timers, enabled) for the phone's");
}

void HapticManager::HapticSelection() {
  if (Allowed()) _hapticNative->HapticSelection();
}

void HapticManager::HapticNotification(HapticNotificationType feedbackType) {
  if (Allowed()) _hapticNative->HapticNotification(feedbackType);
}

void HapticManager::HapticImpact(HapticImpactType feedbackType) {
  if (Allowed()) _hapticNative->HapticImpact(feedbackType);
}

void HapticManager::HapticCancel() {
  if (Allowed()) _hapticNative->HapticCancel();
}

}  // namespace Tervalo::Native
