#pragma once
// Tervalo::Native::HapticEditor: silent haptics for a platform without the Java bridge: not
// supported, and every request does nothing. HapticManager never picks it by itself; pass it.
#include "feedback/haptics/IHapticNative.h"

namespace Tervalo::Native {

class HapticEditor final : public IHapticNative {
 public:
  bool HapticSupported() const override { return false; }
  void HapticSelection() override {}
  void HapticNotification(HapticNotificationType) override {}
  void HapticImpact(HapticImpactType) override {}
  void HapticCancel() override {}
};

}  // namespace Tervalo::Native
