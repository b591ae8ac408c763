#pragma once
// Tervalo::Native::HapticAndroid: the phone's haptics, through the Java class
// "com.tervalo.tervalonative.HapticActivity" on the installed Java bridge (the desktop stand-in off
// the phone). Every call goes to the class's activity object (Instance()), fetched on first use and
// kept for the life of the program (see JavaActivity.h).
//
// What it promises:
// - Construction asks hapticSupported() once; HapticSupported() answers that from then on.
// - HapticSelection / HapticNotification / HapticImpact look up the kind's profile and call
//   vibrate(milliSeconds, amplitude) with two Java ints, unless a cooldown is running: then the
//   request is dropped, not queued. All three share one cooldown, which starts with each vibration
//   and ends after the profile's milliSeconds plus `cooldownTime` ms. So a burst of requests costs
//   one bridge call per vibration.
// - HapticCancel() calls hapticCancel() at any time; it neither checks nor ends the cooldown.
// - Default profiles (ms, amplitude): Success 100/120, Warning 120/200, Error 180/220, Light 20/40,
//   Medium 40/120, Heavy 80/255, selection 10/5; default cooldown 45 ms.
//
// The cooldown runs on the world's timers in real (unscaled) time: it stands for a physical
// vibration, which a slowed or paused game does not lengthen, and a paused game must not leave the
// haptics blocked. A cooldown still running when this object goes is cancelled with it.
//
// Needs: a bridge installed with the class (else BridgeError from the constructor); `timers` must
// outlive this object. Main thread only.
#include <map>
#include <optional>
#include <string_view>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaObject.h"
#include "engine/reactive/Subscription.h"
#include "engine/reactive/Timers.h"
#include "feedback/haptics/HapticProfile.h"
#include "feedback/haptics/IHapticNative.h"

namespace Tervalo::Native {

class HapticAndroid final : public IHapticNative {
 public:
  static constexpr std::string_view kClassName = "com.tervalo.tervalonative.HapticActivity";
  static constexpr int kDefaultCooldownTime = 45;
  static constexpr HapticProfile kSuccessNotification{100, 120};
  static constexpr HapticProfile kWarningNotification{120, 200};
  static constexpr HapticProfile kErrorNotification{180, 220};
  static constexpr HapticProfile kLightImpact{20, 40};
  static constexpr HapticProfile kMediumImpact{40, 120};
  static constexpr HapticProfile kHeavyImpact{80, 255};
  static constexpr HapticProfile kSelect{10, 5};

  // Each absent profile takes its default above.
  explicit HapticAndroid(engine::reactive::Timers& timers, int cooldownTime = kDefaultCooldownTime,
                         std::optional<HapticProfile> successNotification = std::nullopt,
                         std::optional<HapticProfile> warningNotification = std::nullopt,
                         std::optional<HapticProfile> errorNotification = std::nullopt,
                         std::optional<HapticProfile> lightImpact = std::nullopt,
                         std::optional<HapticProfile> mediumImpact = std::nullopt,
                         std::optional<HapticProfile> heavyImpact = std::nullopt,
                         std::optional<HapticProfile> select = std::nullopt);
  HapticAndroid(const HapticAndroid&) = delete;
  HapticAndroid& operator=(const HapticAndroid&) = delete;

  bool HapticSupported() const override { return hapticSupported_; }
  void HapticSelection() override;
  void HapticNotification(HapticNotificationType type) override;
  void HapticImpact(HapticImpactType type) override;
  void HapticCancel() override;

  // The Java class (_class) and its activity object, shared by every HapticAndroid.
  static const engine::bridge::JavaClass& Class();
  static const engine::bridge::JavaObject& Instance();

 private:
  void Play(const HapticProfile& profile);
  void Vibrate(const HapticProfile& profile);

  engine::reactive::Timers& timers_;
  bool hapticSupported_;
  int _cooldownTime;
  std::map<HapticNotificationType, HapticProfile> _notificationHaptics;
  std::map<HapticImpactType, HapticProfile> _impactHaptics;
  HapticProfile _select;
  bool _onCooldown = false;
  engine::reactive::Subscription cooldownTimer_;
};

}  // namespace Tervalo::Native
