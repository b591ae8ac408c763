#pragma once
// Tervalo::Native::IHapticNative: a platform's haptics. HapticAndroid drives the phone's vibrator
// through the Java bridge; HapticEditor does nothing.
#include "feedback/haptics/HapticImpactType.h"
#include "feedback/haptics/HapticNotificationType.h"

namespace Tervalo::Native {

class IHapticNative {
 public:
  virtual ~IHapticNative() = default;
  virtual bool HapticSupported() const = 0;
  virtual void HapticSelection() = 0;
  virtual void HapticNotification(HapticNotificationType type) = 0;
  virtual void HapticImpact(HapticImpactType type) = 0;
  virtual void HapticCancel() = 0;
};

}  // namespace Tervalo::Native
