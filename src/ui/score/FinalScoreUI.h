#pragma once
// Qorvex::FinalScoreUI: the win screen's result panel (an IFinalScoreUI).
//   Prepare(entity, score)  EntityScore and CurrentScore to 0, the values to reach remembered, the
//                           panel's own scale to 0
//   Show(onComplete)        the panel grows to 1 over scorePnlOpenDuration (default ease), its texts
//                           growing with it; then two
//                           count-ups start together: entities over 0.5 s ("x" + n) and the score over
//                           0.25 s, whose end calls onComplete and then CollectCoins(final score, s):
//                           s = ceil(score / 20) kept within 1..10, so a small score still sends a
//                           shower of coins (30 points: 15 coins) and a big one 20
//   CollectCoins(coins, scale)  n = min(coins / scale, 20) coins (integer division; none below 1, and
//                           none for a scale ≤ 0). Each is a copy of flyingCurrency at currencyTransform
//                           (a child of the panel, no rotation) that waits a random 0..0.5 s, scatters
//                           by a random (dx, dy, 0) with |dx|, |dy| ≤ spreadFactor over 0.5 s, then
//                           flies over 0.5 s to where finalCurrencyTransform is at that moment. On
//                           landing: the icon pulses (1 → 1.25 → 1, 0.2 s each way), a Success haptic
//                           is asked for (most of a burst falls in the haptics cool-down) and the coin
//                           is destroyed. The currency itself was stored on completion; the coins
//                           bring the counter up to it, each its share: with a CurrencyUI at or
//                           above finalCurrencyTransform, the k-th of n coins landed counts it to
//                           shown + (stored - shown) × k / n (shown: what it showed when the coins
//                           set off), the last one to the stored amount, so the count climbs with
//                           the coins instead of jumping at the first. Without one, each landing
//                           fires CurrencyUpdateSignal.
//                           The scatter and delays come from an effect stream (EffectRandom).
// Injected fields: _storageManager, _signalBus; Construct takes the HapticsManager when the container
// has one (a game without haptics binds none, and the coins then only pulse).
#include <functional>
#include <memory>
#include <optional>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Text.h"
#include "feedback/haptics/HapticsManager.h"
#include "framework/storage/StorageManager.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/screens/IFinalScoreUI.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class FinalScoreUI : public engine::Behaviour, public IFinalScoreUI {
 public:
  static constexpr int kMaxCoins = 20;
  static constexpr float kEntityCountTime = 0.5f;  // seconds
  static constexpr float kScoreCountTime = 0.25f;
  static constexpr float kMaxCoinDelay = 0.5f;
  static constexpr float kCoinMoveTime = 0.5f;  // each of the two legs

  float scorePnlOpenDuration = 1.0f;  // seconds
  float spreadFactor = 100.0f;        // UI units, along x and along y
  engine::Ref<engine::ui::Text> entityText;
  engine::Ref<engine::ui::Text> scoreText;
  // The coins the run banked ("+" and the score: completing a level banks its score as currency),
  // counted up with the score, so the row and the counter the coins fly to agree.
  engine::Ref<engine::ui::Text> coinText;
  engine::Ref<engine::Transform> currencyTransform;
  engine::Ref<engine::Transform> finalCurrencyTransform;
  std::shared_ptr<const engine::Template> flyingCurrency;

  void Construct(engine::di::Container& container) {
    _hapticsManager = container.TryResolve<HapticsManager>();
  }

  int EntityScore() const { return _entityScore; }
  void SetEntityScore(int value);
  int CurrentScore() const { return _currentScore; }
  void SetCurrentScore(int value);

  void Prepare(int entityScore, int currentScore) override;
  void Show(std::function<void()> onComplete = {}) override;
  void CollectCoins(int coins = 100, int scale = 10);

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  void CountUp(std::function<void()> onComplete);
  void SendCoin();
  void Land(engine::GameObject& coin);

  StorageManager* _storageManager = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;
  HapticsManager* _hapticsManager = nullptr;
  int _finalEntityScore = 0;
  int _finalCurrentScore = 0;
  int _entityScore = 0;
  int _currentScore = 0;
  // The coin shower in flight: the counter it fills and how far.
  engine::Ref<CurrencyUI> _counter;
  int _counterFrom = 0;
  int _counterTo = 0;
  int _coinsSent = 0;
  int _coinsLanded = 0;
  std::optional<engine::Random> _scatter;
};

}  // namespace Qorvex
