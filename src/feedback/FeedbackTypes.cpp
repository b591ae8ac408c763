/*
 * Describes the sound and haptics types in two places: the caller's TypeRegistry gets names for
 * fields and enum values, and the static InjectorRegistry gets the one field filled by injection.
 * The first is filled for each registry passed in, the second once per process. Filling a registry
 * runs the injector step first, so one call covers both.
 */
#include "feedback/FeedbackTypes.h"

#include <mutex>

#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "feedback/haptics/HapticImpactType.h"
#include "feedback/haptics/HapticNotificationType.h"
#include "feedback/sounds/SoundManager.h"
#include "feedback/sounds/SoundPlayer.h"
#include "feedback/sounds/SoundPlayerInstaller.h"

namespace Qorvex {

void RegisterFeedbackInjectors() {
  // If the registration throws, the flag stays unset and the next call tries again; a concurrent
  // caller waits until it has finished.
  static std::once_flag once;
  std::call_once(once, [] {
    engine::di::InjectorRegistry::Register<Sounds::SoundManager>().Field(
        "_soundPlayerPool", &Sounds::SoundManager::_soundPlayerPool);
  });
}

void RegisterFeedbackTypes(engine::reflect::TypeRegistry& types) {
  using Sounds::SoundManager;
  using Sounds::SoundPlayer;
  using Tervalo::Native::HapticImpactType;
  using Tervalo::Native::HapticNotificationType;
  RegisterFeedbackInjectors();
  // _soundPlayerPool is not among these fields: it is registered with the injector instead.
  types.Component<SoundManager>("SoundManager")
      .Base<engine::Behaviour>()
      .Field("useMasterVolume", &SoundManager::useMasterVolume)
      .Field("masterVolume", &SoundManager::masterVolume);
  types.Component<SoundPlayer>("SoundPlayer").Base<engine::Behaviour>().Field("source", &SoundPlayer::source);
  types.Record<SoundPlayerInstaller>("SoundPlayerInstaller")
      .Field("soundPlayerTemplate", &SoundPlayerInstaller::soundPlayerTemplate)
      .Field("initialSize", &SoundPlayerInstaller::initialSize)
      .Field("poolSize", &SoundPlayerInstaller::poolSize);
  // Names are paired with values by hand, so a new enumerator needs its own entry here.
  types.Enum<HapticImpactType>("HapticImpactType", {{"Light", HapticImpactType::Light},
                                                    {"Medium", HapticImpactType::Medium},
                                                    {"Heavy", HapticImpactType::Heavy}});
  types.Enum<HapticNotificationType>("HapticNotificationType", {{"Success", HapticNotificationType::Success},
                                                                {"Warning", HapticNotificationType::Warning},
                                                                {"Error", HapticNotificationType::Error}});
}

}  // namespace Qorvex
