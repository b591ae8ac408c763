/*
 * Makes the UI classes known to the engine through two tables. The TypeRegistry passed in gets the
 * names that content files use for each class and the fields they may set, while the process-wide
 * InjectorRegistry gets the members that the container fills in. A component with both a setting
 * and a dependency therefore needs an entry in each. RegisterUiTypes drives the whole: injectors
 * first, once per process, then the five groups of types for the given registry.
 */
#include "ui/UiTypes.h"

#include <mutex>

#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/installers/LevelBindings.h"
#include "ui/floating/FloatingImageText.h"
#include "ui/floating/FloatingImageTextInstaller.h"
#include "ui/floating/FloatingImageTextSpawner.h"
#include "ui/floating/FloatingItem.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/PowerPanelUI.h"
#include "ui/hud/UIUtils.h"
#include "ui/layout/SafeArea.h"
#include "ui/layout/ScreenShapePlacement.h"
#include "ui/overlays/CountdownUI.h"
#include "ui/overlays/GameGestureUI.h"
#include "ui/overlays/GameMessageUI.h"
#include "ui/overlays/GamePopupUI.h"
#include "ui/score/FinalScoreUI.h"
#include "ui/score/Star.h"
#include "ui/score/StarManager.h"
#include "ui/score/StarRating.h"
#include "ui/screens/GlobalUI.h"
#include "ui/screens/LevelNameUI.h"
#include "ui/screens/LoadUI.h"
#include "ui/screens/LoseUI.h"
#include "ui/screens/PreGameExtendedUI.h"
#include "ui/screens/PreGameUI.h"
#include "ui/screens/RestartButton.h"
#include "ui/screens/SharedUiLoader.h"
#include "ui/screens/TutorialUI.h"
#include "ui/screens/WinUI.h"

namespace Farebolt::UI {
namespace {

using engine::reflect::TypeRegistry;

// Each string is the name content files use, and the member pointer beside it is the storage
// behind it. Renaming a C++ member changes only the pointer; changing the string leaves scenes and
// templates written with the old name holding an unknown field.
void RegisterHud(TypeRegistry& types) {
  // Content has no field of its own to set here. BindUIUtils also binds this class in the
  // container, so other objects can ask for it.
  types.Component<Qorvex::UIUtils>("UIUtils").Base<engine::Behaviour>();
  // The content name drops the namespace: Qorvex::GameUI is plain "GameUI" in a scene. Its
  // _storageManager and _signalBus are not listed because they arrive by injection, through
  // RegisterUiInjectors.
  types.Component<Qorvex::GameUI>("GameUI")
      .Base<engine::Behaviour>()
      .Field("currentLevel", &Qorvex::GameUI::currentLevel)
      .Field("nextLevel", &Qorvex::GameUI::nextLevel)
      .Field("progressor", &Qorvex::GameUI::progressor)
      .Field("gameView", &Qorvex::GameUI::gameView)
      .Field("scoreText", &Qorvex::GameUI::scoreText)
      .Field("entityPnl", &Qorvex::GameUI::entityPnl)
      .Field("entityImg", &Qorvex::GameUI::entityImg)
      .Field("entityText", &Qorvex::GameUI::entityText)
      .Field("entityTickImg", &Qorvex::GameUI::entityTickImg)
      .Field("levelTitle", &Qorvex::GameUI::levelTitle);
  types.Component<SafeArea>("SafeArea").Base<engine::Behaviour>();
  // Only landscape values are registered, so content has no portrait counterpart to set on this
  // component.
  types.Component<ScreenShapePlacement>("ScreenShapePlacement")
      .Base<engine::Behaviour>()
      .Field("landscapeAnchorMin", &ScreenShapePlacement::landscapeAnchorMin)
      .Field("landscapeAnchorMax", &ScreenShapePlacement::landscapeAnchorMax)
      .Field("landscapePivot", &ScreenShapePlacement::landscapePivot)
      .Field("landscapePosition", &ScreenShapePlacement::landscapePosition)
      .Field("landscapeScale", &ScreenShapePlacement::landscapeScale);
  types.Component<Qorvex::CurrencyUI>("CurrencyUI")
      .Base<engine::Behaviour>()
      .Field("currencyText", &Qorvex::CurrencyUI::currencyText)
      .Field("currencyView", &Qorvex::CurrencyUI::currencyView)
      .Field("flyingCurrency", &Qorvex::CurrencyUI::flyingCurrency)
      .Field("finalCurrencyTransform", &Qorvex::CurrencyUI::finalCurrencyTransform);
  types.Component<PowerPanelUI>("PowerPanelUI")
      .Base<engine::Behaviour>()
      .Field("backgroundImg", &PowerPanelUI::backgroundImg)
      .Field("fillerImg", &PowerPanelUI::fillerImg)
      .Field("iconImg", &PowerPanelUI::iconImg)
      .Field("activeSprite", &PowerPanelUI::activeSprite)
      .Field("group", &PowerPanelUI::group);
}

// Classes of different namespaces mix here. The using directive makes Qorvex names visible as if
// declared in an outer namespace, so a class of the same name in Farebolt::UI would win without
// any message. LevelNameUI, LoadUI and SharedUiLoader are found without the directive, as
// RegisterUiInjectors shows.
void RegisterScreens(TypeRegistry& types) {
  types.Component<LevelNameUI>("LevelNameUI")
      .Base<engine::Behaviour>()
      .Field("nameText", &LevelNameUI::nameText)
      .Field("names", &LevelNameUI::names);
  using namespace Qorvex;
  types.Component<PreGameUI>("PreGameUI")
      .Base<engine::Behaviour>()
      .Field("view", &PreGameUI::view)
      .Field("levelText", &PreGameUI::levelText)
      .Field("startButton", &PreGameUI::startButton);
  // The base is Behaviour, not PreGameUI, so this component lists a view of its own, and content
  // must set it separately from PreGameUI's.
  types.Component<PreGameExtendedUI>("PreGameExtendedUI")
      .Base<engine::Behaviour>()
      .Field("shopNotificationImg", &PreGameExtendedUI::shopNotificationImg)
      .Field("view", &PreGameExtendedUI::view)
      .Field("shopView", &PreGameExtendedUI::shopView);
  types.Component<TutorialUI>("TutorialUI").Base<engine::Behaviour>().Field("view", &TutorialUI::view);
  types.Component<LoadUI>("LoadUI").Base<engine::Behaviour>().Field("view", &LoadUI::view);
  types.Component<WinUI>("WinUI")
      .Base<engine::Behaviour>()
      .Field("victoryPnlOpenDuration", &WinUI::victoryPnlOpenDuration)
      .Field("view", &WinUI::view)
      .Field("levelCompleteText", &WinUI::levelCompleteText)
      .Field("levelText", &WinUI::levelText)
      .Field("winButton", &WinUI::winButton)
      .Field("victoryPnl", &WinUI::victoryPnl);
  types.Component<LoseUI>("LoseUI")
      .Base<engine::Behaviour>()
      .Field("losePnl", &LoseUI::losePnl)
      .Field("view", &LoseUI::view)
      .Field("levelCompleteText", &LoseUI::levelCompleteText)
      .Field("loadNextButton", &LoseUI::loadNextButton);
  // Nothing for content to set: _gameSettings comes from the container.
  types.Component<RestartButton>("RestartButton").Base<engine::Behaviour>();
  types.Component<GlobalUI>("GlobalUI").Base<engine::Behaviour>();
  types.Component<SharedUiLoader>("SharedUiLoader").Base<engine::Behaviour>();
}

// Of this group only FinalScoreUI also has an injector entry; the star classes are given nothing
// by RegisterUiInjectors and depend on the fields listed here.
void RegisterScore(TypeRegistry& types) {
  using namespace Qorvex;
  types.Component<FinalScoreUI>("FinalScoreUI")
      .Base<engine::Behaviour>()
      .Field("scorePnlOpenDuration", &FinalScoreUI::scorePnlOpenDuration)
      .Field("spreadFactor", &FinalScoreUI::spreadFactor)
      .Field("entityText", &FinalScoreUI::entityText)
      .Field("scoreText", &FinalScoreUI::scoreText)
      .Field("coinText", &FinalScoreUI::coinText)
      .Field("currencyTransform", &FinalScoreUI::currencyTransform)
      .Field("finalCurrencyTransform", &FinalScoreUI::finalCurrencyTransform)
      .Field("flyingCurrency", &FinalScoreUI::flyingCurrency);
  types.Component<Star>("Star")
      .Base<engine::Behaviour>()
      .Field("starGap", &Star::starGap)
      .Field("starFill", &Star::starFill);
  // Despite its underscore, _stars is set from content, unlike the underscored members in
  // RegisterUiInjectors.
  types.Component<StarManager>("StarManager").Base<engine::Behaviour>().Field("_stars", &StarManager::_stars);
  // The full name settles which StarRating is meant, whatever the using directive brings in.
  types.Component<Farebolt::UI::StarRating>("StarRating")
      .Base<engine::Behaviour>()
      .Field("stars", &Farebolt::UI::StarRating::stars)
      .Field("threeStarShare", &Farebolt::UI::StarRating::threeStarShare)
      .Field("twoStarShare", &Farebolt::UI::StarRating::twoStarShare)
      .Field("fillDelay", &Farebolt::UI::StarRating::fillDelay)
      .Field("starDuration", &Farebolt::UI::StarRating::starDuration);
}

// Each overlay here has a matching entry in RegisterUiInjectors for its signal bus and game
// settings, so the two lists have to change together when one is added or removed.
void RegisterOverlays(TypeRegistry& types) {
  using namespace Qorvex;
  types.Component<GamePopupUI>("GamePopupUI")
      .Base<engine::Behaviour>()
      .Field("popupTexts", &GamePopupUI::popupTexts)
      .Field("popupCgs", &GamePopupUI::popupCgs)
      .Field("defaultOffset", &GamePopupUI::defaultOffset)
      .Field("duration", &GamePopupUI::duration);
  types.Component<GameMessageUI>("GameMessageUI")
      .Base<engine::Behaviour>()
      .Field("view", &GameMessageUI::view)
      .Field("message", &GameMessageUI::message);
  types.Component<CountdownUI>("CountdownUI")
      .Base<engine::Behaviour>()
      .Field("statusView", &CountdownUI::statusView)
      .Field("statusText", &CountdownUI::statusText);
  types.Component<GameGestureUI>("GameGestureUI")
      .Base<engine::Behaviour>()
      .Field("cursorSprite", &GameGestureUI::cursorSprite)
      .Field("tapSprite", &GameGestureUI::tapSprite)
      .Field("dragSprite", &GameGestureUI::dragSprite)
      .Field("swipeSprite", &GameGestureUI::swipeSprite)
      .Field("spriteRenderer", &GameGestureUI::spriteRenderer);
}

// The leading :: is needed: inside Farebolt::UI a bare UI means Farebolt::UI itself, not the
// global namespace that holds Floating. Content names in this group keep their namespace, written
// with dots, so a template says "UI.Floating.FloatingItem" and not "FloatingItem".
void RegisterFloating(TypeRegistry& types) {
  using namespace ::UI::Floating;
  types.Component<FloatingItem>("UI.Floating.FloatingItem")
      .Base<engine::Behaviour>()
      .Field("targetCanvas", &FloatingItem::targetCanvas)
      .Field("movingPart", &FloatingItem::movingPart)
      .Field("billboard", &FloatingItem::billboard);
  // Naming FloatingItem as the base mirrors the C++ inheritance and ties the label to
  // targetCanvas, movingPart and billboard, registered just above. Only the members the label adds
  // are listed here.
  types.Component<FloatingImageText>("UI.Floating.FloatingImageText")
      .Base<FloatingItem>()
      .Field("targetTextMesh", &FloatingImageText::targetTextMesh)
      .Field("targetImage", &FloatingImageText::targetImage);
  // Spawn passes time to each label's Initialization. The label pool is no content field; it is
  // injected.
  types.Component<FloatingImageTextSpawner>("UI.Floating.FloatingImageTextSpawner")
      .Base<engine::Behaviour>()
      .Field("time", &FloatingImageTextSpawner::time);
  // A Record and not a Component, since the installer is an asset and not a behaviour on an
  // object. If content leaves the template unset, InstallBindings logs an error and uses plain
  // labels.
  types.Record<FloatingImageTextInstaller>("UI.Floating.FloatingImageTextInstaller")
      .Field("floatingImageTextTemplate", &FloatingImageTextInstaller::floatingImageTextTemplate);
}

// Runs when the level's bindings call it, not during registration; RegisterUiInjectors only hands
// over its address.
void BindUIUtils(engine::di::Container& container) {
  container.Bind<Qorvex::UIUtils>().FromComponentInHierarchy(true).AsSingle();
}

}  // namespace

// Needs no TypeRegistry, so it can be called on its own, and repeated calls do nothing once the
// first has finished.
void RegisterUiInjectors() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until the whole table is filled. If the lambda
  // throws, the flag stays unset and the next call runs it again from the top.
  std::call_once(once, [] {
    using engine::di::InjectorRegistry;
    // The member pointers are formed in a free function, so injected members must stay accessible
    // from here, underscore or not.
    InjectorRegistry::Register<Qorvex::GameUI>()
        .Field("_storageManager", &Qorvex::GameUI::_storageManager)
        .Field("_signalBus", &Qorvex::GameUI::_signalBus);
    InjectorRegistry::Register<Qorvex::CurrencyUI>()
        .Field("_signalBus", &Qorvex::CurrencyUI::_signalBus)
        .Field("_gameSettings", &Qorvex::CurrencyUI::_gameSettings)
        .Field("_storageManager", &Qorvex::CurrencyUI::_storageManager);
    InjectorRegistry::Register<Qorvex::PreGameUI>()
        .Field("_signalBus", &Qorvex::PreGameUI::_signalBus)
        .Field("_storageManager", &Qorvex::PreGameUI::_storageManager);
    InjectorRegistry::Register<PowerPanelUI>().Field("_signalBus", &PowerPanelUI::_signalBus);
    InjectorRegistry::Register<LevelNameUI>()
        .Field("_signalBus", &LevelNameUI::_signalBus)
        .Field("_storageManager", &LevelNameUI::_storageManager);
    // Takes _preferences where PreGameUI takes _storageManager.
    InjectorRegistry::Register<Qorvex::PreGameExtendedUI>()
        .Field("_signalBus", &Qorvex::PreGameExtendedUI::_signalBus)
        .Field("_preferences", &Qorvex::PreGameExtendedUI::_preferences);
    InjectorRegistry::Register<Qorvex::TutorialUI>().Field("m_signalBus", &Qorvex::TutorialUI::m_signalBus);
    // Member prefixes vary between classes: TutorialUI, LoadUI and CountdownUI have m_signalBus,
    // the others _signalBus. The string follows the member's own spelling each time.
    InjectorRegistry::Register<LoadUI>()
        .Field("m_signalBus", &LoadUI::m_signalBus)
        .Field("_mGameSettings", &LoadUI::_mGameSettings);
    InjectorRegistry::Register<Qorvex::WinUI>()
        .Field("_signalBus", &Qorvex::WinUI::_signalBus)
        .Field("_gameSettings", &Qorvex::WinUI::_gameSettings)
        .Field("_storageManager", &Qorvex::WinUI::_storageManager);
    // The same three members as WinUI, plus _generalSettings.
    InjectorRegistry::Register<Qorvex::LoseUI>()
        .Field("_signalBus", &Qorvex::LoseUI::_signalBus)
        .Field("_gameSettings", &Qorvex::LoseUI::_gameSettings)
        .Field("_generalSettings", &Qorvex::LoseUI::_generalSettings)
        .Field("_storageManager", &Qorvex::LoseUI::_storageManager);
    InjectorRegistry::Register<Qorvex::RestartButton>().Field("_gameSettings",
                                                              &Qorvex::RestartButton::_gameSettings);
    InjectorRegistry::Register<Qorvex::FinalScoreUI>()
        .Field("_storageManager", &Qorvex::FinalScoreUI::_storageManager)
        .Field("_signalBus", &Qorvex::FinalScoreUI::_signalBus);
    InjectorRegistry::Register<Qorvex::GamePopupUI>()
        .Field("_signalBus", &Qorvex::GamePopupUI::_signalBus)
        .Field("_gameSettings", &Qorvex::GamePopupUI::_gameSettings);
    InjectorRegistry::Register<Qorvex::GameMessageUI>()
        .Field("_signalBus", &Qorvex::GameMessageUI::_signalBus)
        .Field("_gameSettings", &Qorvex::GameMessageUI::_gameSettings);
    InjectorRegistry::Register<Qorvex::CountdownUI>()
        .Field("m_signalBus", &Qorvex::CountdownUI::m_signalBus)
        .Field("_mGameSettings", &Qorvex::CountdownUI::_mGameSettings);
    InjectorRegistry::Register<Qorvex::GameGestureUI>()
        .Field("_signalBus", &Qorvex::GameGestureUI::_signalBus)
        .Field("_gameSettings", &Qorvex::GameGestureUI::_gameSettings);
    // Spawn checks this pool first; without it, it logs an error and floats nothing.
    InjectorRegistry::Register<::UI::Floating::FloatingImageTextSpawner>().Field(
        "_floatingImageTextPool", &::UI::Floating::FloatingImageTextSpawner::_floatingImageTextPool);
    InjectorRegistry::Register<SharedUiLoader>().Field("_gameSettings", &SharedUiLoader::_gameSettings);
    // Being inside the call_once, this sets the UIUtils step a single time, so later calls of
    // RegisterUiTypes do not overwrite a binding set there since.
    Qorvex::LevelBindings::Set(Qorvex::LevelBindingStep::UIUtils, &BindUIUtils);
  });
}

// May be called for several registries: each gets the full set of types, while the injector step
// does its work only the first time.
void RegisterUiTypes(TypeRegistry& types) {
  RegisterUiInjectors();
  RegisterHud(types);
  RegisterScreens(types);
  RegisterScore(types);
  RegisterOverlays(types);
  RegisterFloating(types);
}

}  // namespace Farebolt::UI
