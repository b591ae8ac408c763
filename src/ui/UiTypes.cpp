#include "ui/UiTypes.h"

#include <mutex>

#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/installers/LevelBindings.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/UIUtils.h"

namespace Farebolt::UI {
namespace {

using engine::reflect::TypeRegistry;

void RegisterHud(TypeRegistry& types) {
  types.Component<Qorvex::UIUtils>("UIUtils").Base<engine::Behaviour>();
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
      .Field("entityTickImg", &Qorvex::GameUI::entityTickImg);
  types.Component<Qorvex::CurrencyUI>("CurrencyUI")
      .Base<engine::Behaviour>()
      .Field("currencyText", &Qorvex::CurrencyUI::currencyText)
      .Field("currencyView", &Qorvex::CurrencyUI::currencyView)
      .Field("flyingCurrency", &Qorvex::CurrencyUI::flyingCurrency)
      .Field("finalCurrencyTransform", &Qorvex::CurrencyUI::finalCurrencyTransform);
}

void BindUIUtils(engine::di::Container& container) {
  container.Bind<Qorvex::UIUtils>().FromComponentInHierarchy(true).AsSingle();
}

}  // namespace

void RegisterUiInjectors() {
  static std::once_flag once;
  std::call_once(once, [] {
    using engine::di::InjectorRegistry;
    InjectorRegistry::Register<Qorvex::GameUI>()
        .Field("_storageManager", &Qorvex::GameUI::_storageManager)
        .Field("_signalBus", &Qorvex::GameUI::_signalBus);
    InjectorRegistry::Register<Qorvex::CurrencyUI>()
        .Field("_signalBus", &Qorvex::CurrencyUI::_signalBus)
        .Field("_gameSettings", &Qorvex::CurrencyUI::_gameSettings)
        .Field("_storageManager", &Qorvex::CurrencyUI::_storageManager);
    Qorvex::LevelBindings::Set(Qorvex::LevelBindingStep::UIUtils, &BindUIUtils);
  });
}

void RegisterUiTypes(TypeRegistry& types) {
  RegisterUiInjectors();
  RegisterHud(types);
}

}  // namespace Farebolt::UI
