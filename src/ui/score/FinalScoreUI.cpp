/*
 * Plays the result panel: two numbers count up, then coins fly to a currency counter. Prepare has
 * to come before Show, as it stores the end values and shrinks the panel that Show grows. Show
 * leads to CountUp, whose score routine calls the caller's callback and then CollectCoins; each
 * coin starts in SendCoin and, if it arrives, ends in Land. Land raises the counter from the
 * totals that CollectCoins saved before the first coin left.
 */
#include "ui/score/FinalScoreUI.h"

#include <algorithm>
#include <string>

#include "engine/core/EffectRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenManager.h"
#include "framework/signals/LevelSignals.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/UIUtils.h"

namespace Qorvex {
namespace {

// Points a coin stands for: about twenty coins for any score, never more than ten points each.
int CoinScale(int score) {
  // Adding kMaxCoins - 1 rounds the division up: 45 points give 64 / 20 = 3 per coin, so 15 coins.
  // A score of 250 gives 269 / 20 = 13, which the clamp lowers to 10, and a score of 0 gives 0,
  // which it raises to 1.
  const int perCoin = (score + FinalScoreUI::kMaxCoins - 1) / FinalScoreUI::kMaxCoins;
  return std::clamp(perCoin, 1, 10);
}

}  // namespace

void FinalScoreUI::SetEntityScore(int value) {
  _entityScore = value;
  if (engine::ui::Text* text = entityText.Get()) text->text = "x" + std::to_string(value);
}

void FinalScoreUI::SetCurrentScore(int value) {
  _currentScore = value;
  if (engine::ui::Text* text = scoreText.Get()) text->text = std::to_string(value);
  if (engine::ui::Text* text = coinText.Get()) text->text = "+" + std::to_string(value);
}

void FinalScoreUI::Prepare(int entityScore, int currentScore) {
  // The setters also write the texts, so the zeros are in place before the panel starts to grow.
  SetEntityScore(0);
  SetCurrentScore(0);
  _finalEntityScore = entityScore;
  _finalCurrentScore = currentScore;
  GetTransform().SetLocalScale(engine::Vector3(0.0f));
}

void FinalScoreUI::Show(std::function<void()> onComplete) {
  // Its texts grow with it (text is drawn at its element's scale).
  GetWorld()
      .Module<engine::TweenManager>()
      .Scale(GetTransform(), 1.0f, scorePnlOpenDuration)
      .LinkTo(*this)
      .OnComplete([this, onComplete = std::move(onComplete)] { CountUp(onComplete); });
}

void FinalScoreUI::CountUp(std::function<void()> onComplete) {
  // The panel can be deactivated while it grows; then neither routine starts, and onComplete is
  // not called.
  if (!GetGameObject().ActiveInHierarchy()) return;
  const engine::Time& time = GetWorld().GetTime();
  StartRoutine(UIUtils::IncrementScore(time, _entityScore, _finalEntityScore, kEntityCountTime,
                                       [this](int v) { SetEntityScore(v); }));
  StartRoutine(UIUtils::IncrementScore(
      time, _currentScore, _finalCurrentScore, kScoreCountTime, [this](int v) { SetCurrentScore(v); },
      [this, onComplete = std::move(onComplete)] {
        // Called before the coins are sent, so CollectCoins reads the stored currency after
        // whatever the callback did.
        if (onComplete) onComplete();
        CollectCoins(_finalCurrentScore, CoinScale(_finalCurrentScore));
      }));
}

void FinalScoreUI::CollectCoins(int coins, int scale) {
  if (scale <= 0) return;
  int n = coins / scale;
  if (n >= kMaxCoins) n = kMaxCoins;
  if (n < 1) return;
  if (!flyingCurrency || !currencyTransform || !finalCurrencyTransform) {
    engine::Log::Warning(
        "FinalScoreUI on '{}': flyingCurrency, currencyTransform or finalCurrencyTransform is empty; no "
        "coins fly",
        Name());
    return;
  }
  CurrencyUI* counter = finalCurrencyTransform.Get()->GetGameObject().GetComponentInParent<CurrencyUI>();
  _counter.Reset(counter);
  _counterFrom = counter ? counter->Currency() : 0;
  // Without a storage manager both ends are equal, so the landings leave the counter at the amount
  // it showed.
  _counterTo = _storageManager ? _storageManager->Currency() : _counterFrom;
  _coinsSent = n;
  _coinsLanded = 0;
  for (int i = 0; i < n; ++i) SendCoin();
}

void FinalScoreUI::SendCoin() {
  engine::World& world = GetWorld();
  // The stream is taken once and kept, so later coins go on drawing from the same sequence.
  if (!_scatter) _scatter = world.Module<engine::EffectRandom>().Stream();
  engine::Random& random = *_scatter;
  const engine::Vector3 start = currencyTransform.Get()->Position();
  engine::GameObject& coin = engine::Instantiate(
      *flyingCurrency,
      {.parent = &GetTransform(), .position = start, .rotation = engine::IdentityRotation()});
  const engine::Vector3 scatter(random.Range(-spreadFactor, spreadFactor),
                                random.Range(-spreadFactor, spreadFactor), 0.0f);
  const float delay = random.Range(0.0f, kMaxCoinDelay);
  // The callbacks run after a delay, when the coin may already be destroyed, so they hold a Ref
  // and check it.
  engine::Ref<engine::GameObject> coinRef(&coin);
  engine::TweenManager& tweens = world.Module<engine::TweenManager>();
  tweens.Move(coin.GetTransform(), start + scatter, kCoinMoveTime)
      .SetDelay(delay)
      .LinkTo(*this)
      .OnComplete([this, coinRef, &tweens] {
        engine::GameObject* c = coinRef.Get();
        engine::Transform* target = finalCurrencyTransform.Get();
        if (!c) return;
        // With no destination left the coin is destroyed here, because the second leg and Land,
        // which would otherwise remove it, are not reached.
        if (!target) {
          GetWorld().Destroy(*c);
          return;
        }
        tweens.Move(c->GetTransform(), target->Position(), kCoinMoveTime)
            .LinkTo(*this)
            .OnComplete([this, coinRef] {
              if (engine::GameObject* landed = coinRef.Get()) Land(*landed);
            });
      });
}

void FinalScoreUI::Land(engine::GameObject& coin) {
  if (engine::Transform* icon = finalCurrencyTransform.Get())
    PulseIcon(*icon, CurrencyUI::kPulseScale, CurrencyUI::kPulseTime);
  if (_hapticsManager)
    _hapticsManager->PlayHapticNotification(Tervalo::Native::HapticNotificationType::Success);
  GetWorld().Destroy(coin);
  // The Ref is checked at each landing because the counter can go away while coins are in the air;
  // the signal then takes the place of the direct count.
  CurrencyUI* counter = _counter.Get();
  if (!counter) {
    if (_signalBus) _signalBus->Fire(CurrencyUpdateSignal{});
    return;
  }
  // Capped so the share cannot exceed the whole, for instance when a second CollectCoins resets
  // the count while earlier coins are still flying.
  _coinsLanded = std::min(_coinsLanded + 1, _coinsSent);
  // Multiplies before dividing to keep the fraction, in long long so the product does not overflow
  // an int. Going from 100 to 145 with 15 coins, the fourth landing gives 45 × 4 / 15 = 12, so the
  // counter goes to 112.
  const auto share =
      static_cast<long long>(_counterTo - _counterFrom) * _coinsLanded / std::max(_coinsSent, 1);
  counter->CountTo(_coinsLanded == _coinsSent ? _counterTo : _counterFrom + static_cast<int>(share));
}

}  // namespace Qorvex
