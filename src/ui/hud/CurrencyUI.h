#pragma once
// Qorvex::CurrencyUI: the currency counter and the coins that fly into it.
//
// While enabled it hears:
//   CurrencyUpdateSignal    CountTo(StorageManager's currency)
//   LevelLoadSignal         UpdateCurrencyInstant (also run when enabled): currencyView shown
//                           (animated), Currency set to the stored amount at once
//   LevelStartSignal        HideCurrency; LevelCompleteSignal, LevelFailSignal: ShowCurrency. Both do
//                           nothing when visualSettings.showCurrencyUiInGame is on.
//   CurrencyAddPopupSignal  AddCurrencyPopup: with showCurrencyPopup off the amount is added to the
//                           stored currency at once and CurrencyUpdateSignal fired. Otherwise a copy of
//                           flyingCurrency appears at the world point's screen projection (a child of
//                           this object, no rotation) and moves to where finalCurrencyTransform is now
//                           over currencyMoveTime with currencyPopupEase. On landing: the amount is
//                           stored, the icon is set to scale 1 and pulses to 1.25 and back (0.2 s each
//                           way), the copy is destroyed and CurrencyUpdateSignal fired. A coin whose
//                           scene goes first adds nothing (its tween ends with it).
// Currency writes MakeKmb(value) to currencyText. CountTo(value) counts from the amount shown to
// `value` over 0.1 s; a count still running is stopped first (it would end on its own, older
// target), so the shown amount never steps back while coins land one after another.
//
// Injected fields: _signalBus, _gameSettings, _storageManager. The main camera is taken on Awake; with
// none the world point is used as the screen point.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class CurrencyUI : public engine::Behaviour {
 public:
  static constexpr float kCountTime = 0.1f;  // seconds
  static constexpr float kPulseScale = 1.25f;
  static constexpr float kPulseTime = 0.2f;  // each way

  engine::Ref<engine::ui::Text> currencyText;
  engine::Ref<engine::ui::View> currencyView;
  std::shared_ptr<const engine::Template> flyingCurrency;
  engine::Ref<engine::Transform> finalCurrencyTransform;

  int Currency() const { return _currency; }
  void SetCurrency(int value);

  void UpdateCurrency();
  void CountTo(int value);
  void UpdateCurrencyInstant();
  void HideCurrency();
  void ShowCurrency();
  void AddCurrencyPopup(const CurrencyAddPopupSignal& signal);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  void Land(engine::GameObject& coin, int value);

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const GameSettings* _gameSettings = nullptr;
  StorageManager* _storageManager = nullptr;
  int _currency = 0;
  engine::Ref<engine::camera::Camera> _camera;
  bool _reported = false;
  engine::RoutineHandle counting_;
};

// Sets `icon` to scale 1, then scales it to `peak` and back to 1 over `half` seconds each way.
void PulseIcon(engine::Transform& icon, float peak, float half);

}  // namespace Qorvex
