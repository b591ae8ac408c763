/*
 * Describes the framework's settings, installers and level components to the engine by name,
 * pairing each string with a C++ type, member or enum value. One entry point fills the type
 * registry it is given, group by group, and also makes sure the injectors are registered. The two
 * differ in lifetime: the type registry is the caller's object and is filled on every call, while
 * the injector registry is reached through static calls and is filled once per program.
 */
#include "framework/FrameworkTypes.h"

#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "framework/boot/BootTypes.h"
#include "framework/installers/GameInstaller.h"
#include "framework/installers/LevelInstaller.h"
#include "framework/installers/SwipeInputInstaller.h"
#include "framework/installers/UIInstaller.h"
#include "framework/installers/UIManager.h"
#include "framework/level/GameManager.h"
#include "framework/level/LevelLoader.h"
#include "framework/level/LevelManager.h"
#include "framework/settings/GameConfig.h"
#include "framework/signals/SignalTypes.h"

namespace Qorvex {
namespace {

using engine::reflect::TypeRegistry;

// Smaller records come before the ones that contain them: ModuleSettings and VisualSettings before
// GameSettings, CustomPlayerSettings and LevelSettings before GeneralSettings. A new nested record
// belongs above its owner to keep that order.
void RegisterSettings(TypeRegistry& types) {
  // The registered name has no LevelSettings prefix although the enum is nested there, unlike the
  // GameConfig records below. The string is independent of the C++ scope, so moving the enum does
  // not change it.
  types.Enum<LevelSettings::LevelLoadType>(
      "LevelLoadType", {{"LoopMain", LevelSettings::LevelLoadType::LoopMain},
                        {"SequenceThenRandom", LevelSettings::LevelLoadType::SequenceThenRandom}});
  types.Record<ModuleSettings>("ModuleSettings").Field("enableAnalytics", &ModuleSettings::enableAnalytics);
  // Each string repeats its member's name exactly, including the leading underscore of
  // _sectionName. Renaming a member in C++ leaves the registered name as it was unless the string
  // is changed too, and a new member stays unknown to the registry until it gets its own Field
  // line.
  types.Record<VisualSettings>("VisualSettings")
      .Field("_sectionName", &VisualSettings::_sectionName)
      .Field("loadUI", &VisualSettings::loadUI)
      .Field("showLoadingUI", &VisualSettings::showLoadingUI)
      .Field("showWinUIAfter", &VisualSettings::showWinUIAfter)
      .Field("showLoseUIAfter", &VisualSettings::showLoseUIAfter)
      .Field("showCurrencyUiInGame", &VisualSettings::showCurrencyUiInGame)
      .Field("showPopup", &VisualSettings::showPopup)
      .Field("showCurrencyPopup", &VisualSettings::showCurrencyPopup)
      .Field("currencyPopupEase", &VisualSettings::currencyPopupEase)
      .Field("currencyMoveTime", &VisualSettings::currencyMoveTime)
      .Field("showMessage", &VisualSettings::showMessage)
      .Field("showGestures", &VisualSettings::showGestures);
  types.Record<CustomPlayerSettings>("CustomPlayerSettings")
      .Field("gameName", &CustomPlayerSettings::gameName)
      .Field("bundleIdentifier", &CustomPlayerSettings::bundleIdentifier)
      .Field("buildVersion", &CustomPlayerSettings::buildVersion);
  types.Record<LevelSettings>("LevelSettings")
      .Field("instantRestart", &LevelSettings::instantRestart)
      .Field("levelLoadType", &LevelSettings::levelLoadType)
      .Field("totalLevels", &LevelSettings::totalLevels)
      .Field("repeatFrom", &LevelSettings::repeatFrom);
  types.Record<GameSettings>("GameSettings")
      .Field("moduleSettings", &GameSettings::moduleSettings)
      .Field("visualSettings", &GameSettings::visualSettings);
  types.Record<GeneralSettings>("GeneralSettings")
      .Field("playerSettings", &GeneralSettings::playerSettings)
      .Field("levelSettings", &GeneralSettings::levelSettings);
  types.Record<GameConfig::GameVariables>("GameConfig.GameVariables")
      .Field("glassMultiplier", &GameConfig::GameVariables::glassMultiplier)
      .Field("fillMultiplier", &GameConfig::GameVariables::fillMultiplier)
      .Field("topItemMultiplier", &GameConfig::GameVariables::topItemMultiplier)
      .Field("floatItemMultiplier", &GameConfig::GameVariables::floatItemMultiplier)
      .Field("uniqueColorMultiplier", &GameConfig::GameVariables::uniqueColorMultiplier)
      .Field("removeGlassOnStep", &GameConfig::GameVariables::removeGlassOnStep);
  // Registered without fields, so that the creativeVariables member of GameConfig below still has
  // a described type.
  types.Record<GameConfig::CreativeVariables>("GameConfig.CreativeVariables");
  types.Record<GameConfig>("GameConfig")
      .Field("gameVariables", &GameConfig::gameVariables)
      .Field("creativeVariables", &GameConfig::creativeVariables);
}

// Runs after RegisterSettings, since GameInstaller and LevelInstaller have fields whose types are
// described there. GameInstaller and SwipeInputInstaller are plain records, while the other types
// here are components and name their engine base.
void RegisterInstallers(TypeRegistry& types) {
  // Described before GameInstaller, whose haptics field has this type. A new enum value needs a
  // pair here to have a registered name.
  types.Enum<GameInstaller::Haptics>(
      "GameInstaller.Haptics",
      {{"None", GameInstaller::Haptics::None}, {"SaveData", GameInstaller::Haptics::SaveData}});
  types.Record<GameInstaller>("GameInstaller")
      .Field("gameSettings", &GameInstaller::gameSettings)
      .Field("generalSettings", &GameInstaller::generalSettings)
      .Field("haptics", &GameInstaller::haptics);
  types.Record<SwipeInputInstaller>("SwipeInputInstaller");
  types.Component<LevelInstaller>("LevelInstaller")
      .Base<engine::Component>()
      .Field("gameConfig", &LevelInstaller::gameConfig);
  types.Component<UIInstaller>("UIInstaller").Base<engine::Component>();
  types.Component<UIManager>("UIManager")
      .Base<engine::Behaviour>()
      .Field("mainCanvas", &UIManager::mainCanvas);
}

// LevelManagerBase comes before LevelManager, which names it as its base instead of
// engine::Behaviour, so the chain runs from LevelManager through LevelManagerBase to Behaviour.
void RegisterLevelComponents(TypeRegistry& types) {
  types.Component<GameManager>("GameManager").Base<engine::Behaviour>();
  types.Component<LevelLoader>("LevelLoader").Base<engine::Behaviour>();
  types.Component<LevelManagerBase>("LevelManagerBase").Base<engine::Behaviour>();
  types.Component<LevelManager>("LevelManager").Base<LevelManagerBase>();
}

}  // namespace

// Can be called directly or through RegisterFrameworkTypes, any number of times and from several
// threads: the first call does the work and concurrent callers wait for it to finish. If the work
// throws, the flag stays unset and the next call runs it again from the start.
void RegisterFrameworkInjectors() {
  static std::once_flag once;
  std::call_once(once, [] {
    using engine::di::InjectorRegistry;
    // These two members are the ones filled by injection. The strings name them and the member
    // pointers say where the values go, so another injected member of this class needs its own
    // Field line.
    InjectorRegistry::Register<LevelManagerBase>()
        .Field("SignalBus", &LevelManagerBase::SignalBus)
        .Field("_storageManager", &LevelManagerBase::_storageManager);
    // Names its base rather than listing SignalBus and _storageManager again, which keeps those
    // two described in one place.
    InjectorRegistry::Register<LevelManager>().Base<LevelManagerBase>();
    // This type and the next two are registered with no fields listed.
    InjectorRegistry::Register<GameManager>();
    InjectorRegistry::Register<LevelLoader>();
    InjectorRegistry::Register<UIManager>();
    Tervalo::Lite::Bootstrap::RegisterBootInjectors();
  });
}

void RegisterFrameworkTypes(TypeRegistry& types) {
  // Placed ahead of the type groups, so the injectors are in place before any component type is
  // described to the registry.
  RegisterFrameworkInjectors();
  RegisterSettings(types);
  RegisterInstallers(types);
  RegisterLevelComponents(types);
  Tervalo::Lite::Bootstrap::RegisterBootTypes(types);
  RegisterSignalTypes(types);
}

}  // namespace Qorvex
