/*
 * The stored currency is the truth and the counter follows it through signals. A coin pays into
 * StorageManager when it lands and then fires CurrencyUpdateSignal, which returns through this
 * component's own subscription and starts the count-up. The handlers use the injected pointers
 * unchecked, so they are subscribed only once all three are set.
 */
#include "ui/hud/CurrencyUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenManager.h"
#include "ui/hud/UIUtils.h"

namespace Qorvex {

void PulseIcon(engine::Transform& icon, float peak, float half) {
  // A new pulse can begin while an earlier one has the icon enlarged, so the size starts from 1
  // again.
  icon.SetLocalScale(engine::Vector3(1.0f));
  // The icon may be destroyed during the first half, so the callback looks it up again and skips
  // the way back if it is gone.
  engine::Ref<engine::Transform> target(&icon);
  engine::TweenManager& tweens = icon.GetWorld().Module<engine::TweenManager>();
  tweens.Scale(icon, peak, half).OnComplete([&tweens, target, half] {
    if (engine::Transform* t = target.Get()) tweens.Scale(*t, 1.0f, half);
  });
}

void CurrencyUI::Awake() {
  _camera = engine::Ref<engine::camera::Camera>(engine::camera::Camera::Main(GetWorld()));
}

void CurrencyUI::OnEnable() {
  if (!_signalBus || !_gameSettings || !_storageManager) {
    // The flag keeps this to one log however often the component is enabled again.
    if (!_reported)
      engine::Log::Error("CurrencyUI on '{}': not injected; the counter stays as authored", Name());
    _reported = true;
    return;
  }
  subscriptions_.Subscribe<CurrencyUpdateSignal, &CurrencyUI::UpdateCurrency>(*_signalBus, this);
  subscriptions_.Subscribe<LevelLoadSignal, &CurrencyUI::UpdateCurrencyInstant>(*_signalBus, this);
  subscriptions_.Subscribe<LevelStartSignal, &CurrencyUI::HideCurrency>(*_signalBus, this);
  subscriptions_.Subscribe<LevelCompleteSignal, &CurrencyUI::ShowCurrency>(*_signalBus, this);
  subscriptions_.Subscribe<LevelFailSignal, &CurrencyUI::ShowCurrency>(*_signalBus, this);
  subscriptions_.Subscribe<CurrencyAddPopupSignal, &CurrencyUI::AddCurrencyPopup>(*_signalBus, this);
  // Signals fired while disabled were not heard, so the counter catches up with the stored amount
  // here.
  UpdateCurrencyInstant();
}

void CurrencyUI::OnDisable() { subscriptions_.Clear(); }

void CurrencyUI::SetCurrency(int value) {
  // Kept even without a text. It is also the start of the next count, and each step of a running
  // count updates it.
  _currency = value;
  if (engine::ui::Text* text = currencyText.Get()) text->text = UIUtils::MakeKmb(value);
}

void CurrencyUI::UpdateCurrency() { CountTo(_storageManager->Currency()); }

void CurrencyUI::CountTo(int value) {
  StopRoutine(counting_);
  // Counting starts from the amount on screen: a count from 100 to 150 stopped at 120 goes on from
  // 120 to the new value.
  counting_ = StartRoutine(UIUtils::IncrementScore(GetWorld().GetTime(), _currency, value, kCountTime,
                                                   [this](int v) { SetCurrency(v); }));
}

void CurrencyUI::UpdateCurrencyInstant() {
  if (engine::ui::View* view = currencyView.Get()) view->Show();
  SetCurrency(_storageManager->Currency());
}

void CurrencyUI::HideCurrency() {
  if (_gameSettings->visualSettings.showCurrencyUiInGame) return;
  if (engine::ui::View* view = currencyView.Get()) view->Hide();
}

void CurrencyUI::ShowCurrency() {
  if (_gameSettings->visualSettings.showCurrencyUiInGame) return;
  if (engine::ui::View* view = currencyView.Get()) view->Show();
}

void CurrencyUI::AddCurrencyPopup(const CurrencyAddPopupSignal& signal) {
  const VisualSettings& visual = _gameSettings->visualSettings;
  engine::Transform* target = finalCurrencyTransform.Get();
  // Popups switched off and missing scene parts share this path, so the player is paid either way;
  // only the missing parts are worth a warning.
  if (!visual.showCurrencyPopup || !flyingCurrency || !target) {
    if (visual.showCurrencyPopup) {
      engine::Log::Warning(
          "CurrencyUI on '{}': no flyingCurrency or finalCurrencyTransform; the amount is added at once",
          Name());
    }
    // Stored before the signal is fired, because the handler reads the amount back from storage.
    _storageManager->SetCurrency(_storageManager->Currency() + signal.CurrencyValue);
    _signalBus->Fire(CurrencyUpdateSignal{});
    return;
  }
  engine::Vector3 screen = signal.WorldPosition;
  if (engine::camera::Camera* camera = _camera.Get())
    screen = camera->WorldToScreenPoint(signal.WorldPosition);
  // Only the projected x and y are used; the depth is dropped and the coin starts at z 0.
  engine::GameObject& coin =
      engine::Instantiate(*flyingCurrency, {.parent = &GetTransform(),
                                            .position = engine::Vector3(screen.x, screen.y, 0.0f),
                                            .rotation = engine::IdentityRotation()});
  engine::Ref<engine::GameObject> coinRef(&coin);
  // Copied out because the tween's callback runs long after this handler has returned and must not
  // refer to the signal.
  const int value = signal.CurrencyValue;
  // The goal is read once, at launch. The link ties the tween to this component, which its
  // callback uses through `this`. A coin destroyed on its own in mid-flight does not land and adds
  // nothing.
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(coin.GetTransform(), target->Position(), visual.currencyMoveTime)
      .SetEase(visual.currencyPopupEase)
      .LinkTo(*this)
      .OnComplete([this, coinRef, value] {
        if (engine::GameObject* c = coinRef.Get()) Land(*c, value);
      });
}

void CurrencyUI::Land(engine::GameObject& coin, int value) {
  // The total is read at landing, not at launch, so coins in the air together add up: from 100,
  // coins of 5 and 10 give 105 and then 115.
  _storageManager->SetCurrency(_storageManager->Currency() + value);
  if (engine::Transform* icon = finalCurrencyTransform.Get()) PulseIcon(*icon, kPulseScale, kPulseTime);
  GetWorld().Destroy(coin);
  _signalBus->Fire(CurrencyUpdateSignal{});
}

}  // namespace Qorvex
