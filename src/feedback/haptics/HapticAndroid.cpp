/*
 * Sends haptic requests to a Java activity object shared by all instances. Selection, notification
 * and impact each find a profile and pass through Play, which drops the request during a cooldown
 * or else vibrates and starts one. Cancel goes straight to Java and leaves the cooldown alone.
 */
#include "feedback/haptics/HapticAndroid.h"

#include <string>

#include "feedback/native/JavaActivity.h"

namespace Tervalo::Native {
namespace {

// Kept for the life of the program and never released, as the phone's class handles are.
JavaActivity& Activity() {
  // Created on first use, so the bridge has to be installed before the first HapticAndroid is
  // constructed.
  static auto* activity = new JavaActivity(std::string(HapticAndroid::kClassName));
  return *activity;
}

}  // namespace

const engine::bridge::JavaClass& HapticAndroid::Class() { return Activity().Class(); }
const engine::bridge::JavaObject& HapticAndroid::Instance() { return Activity().Instance(); }

// Each profile is replaced separately: passing only a light impact changes Light and leaves the
// other six at their defaults.
HapticAndroid::HapticAndroid(engine::reactive::Timers& timers, int cooldownTime,
                             std::optional<HapticProfile> successNotification,
                             std::optional<HapticProfile> warningNotification,
                             std::optional<HapticProfile> errorNotification,
                             std::optional<HapticProfile> lightImpact,
                             std::optional<HapticProfile> mediumImpact,
                             std::optional<HapticProfile> heavyImpact, std::optional<HapticProfile> select)
    : timers_(timers),
      hapticSupported_(Instance().Call<bool>("hapticSupported")),
      _cooldownTime(cooldownTime),
      _notificationHaptics{
          {HapticNotificationType::Success, successNotification.value_or(kSuccessNotification)},
          {HapticNotificationType::Warning, warningNotification.value_or(kWarningNotification)},
          {HapticNotificationType::Error, errorNotification.value_or(kErrorNotification)}},
      _impactHaptics{{HapticImpactType::Light, lightImpact.value_or(kLightImpact)},
                     {HapticImpactType::Medium, mediumImpact.value_or(kMediumImpact)},
                     {HapticImpactType::Heavy, heavyImpact.value_or(kHeavyImpact)}},
      _select(select.value_or(kSelect)) {}

void HapticAndroid::HapticSelection() { Play(_select); }

void HapticAndroid::HapticNotification(HapticNotificationType type) {
  // Every caller passes one of the three values; anything else has no profile and plays nothing.
  if (auto it = _notificationHaptics.find(type); it != _notificationHaptics.end()) Play(it->second);
}

void HapticAndroid::HapticImpact(HapticImpactType type) {
  // A type without an entry plays nothing; find, unlike operator[], does not add an empty profile
  // for it.
  if (auto it = _impactHaptics.find(type); it != _impactHaptics.end()) Play(it->second);
}

void HapticAndroid::HapticCancel() { Instance().Call("hapticCancel"); }

void HapticAndroid::Play(const HapticProfile& profile) {
  if (_onCooldown) return;
  Vibrate(profile);
  // Set after the bridge call, so if that throws, no cooldown begins and the next request is
  // tried.
  _onCooldown = true;
  // Counts from the start of the vibration, so its own length is included: 100 ms with a cooldown
  // of 45 gives 0.145 seconds.
  const float seconds = static_cast<float>(profile.milliSeconds + _cooldownTime) / 1000.0f;
  // The subscription is kept as a member because the callback captures this; it must not outlive
  // the object.
  cooldownTimer_ = timers_.After(
      seconds, [this] { _onCooldown = false; }, engine::reactive::Timers::Clock::Unscaled);
}

void HapticAndroid::Vibrate(const HapticProfile& profile) {
  Instance().Call("vibrate", static_cast<int>(profile.milliSeconds), static_cast<int>(profile.amplitude));
}

}  // namespace Tervalo::Native
