#include "gameplay/bonus/BonusRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/RunnerSignals.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/bonus/BonusPlatform.h"
#include "runner/kit/StepBase.h"
#include "runner/kit/StepGate.h"

namespace Farebolt::Bonus {

float BonusRunner::Tickets() const {
  const auto* holder = resources.Get();
  const float* amount = holder ? holder->Find(ticket) : nullptr;
  return amount ? *amount : 0.0f;
}

void BonusRunner::OnEnable() {
  if (!_signalBus) {
    engine::Log::Error("BonusRunner on '{}': no signal bus injected; the run keeps no count", Name());
    return;
  }
  // A run that ends without its platform still banks what it carried.
  subscriptions_.Subscribe<Qorvex::LevelCompleteSignal, &BonusRunner::Bank>(*_signalBus, this);
  if (auto* holder = resources.Get()) {
    engine::Ref<BonusRunner> self(this);
    listening_.Listen(*holder, holder->OnResourceUpdated, [self](Qorvex::Runner::PlayerResourceBase&) {
      if (auto* runner = self.Get()) runner->Updated();
    });
  }
}

void BonusRunner::OnDisable() {
  subscriptions_.Clear();
  listening_.Reset();
}

namespace {

// The count as the score will take it: rounded up, nothing for a NaN or a negative count, and no
// more than a whole number holds.
double WholeCount(double tickets) {
  constexpr double kMost = std::numeric_limits<int>::max();
  return tickets > 0.0 ? std::min(std::ceil(tickets), kMost) : 0.0;
}

}  // namespace

std::string BonusRunner::CountText(float tickets) {
  return std::to_string(static_cast<long long>(WholeCount(tickets)));
}

void BonusRunner::Start() { Show(0.0f); }

void BonusRunner::Show(float tickets) {
  auto* shown = counter.Get();
  if (!shown) return;
  // The kit's view writes tenths; a bonus run counts whole tickets, as its score does.
  shown->LoadUI(ticket, tickets);
  if (engine::ui::Text* text = shown->value.Get()) text->text = CountText(tickets);
}

void BonusRunner::Updated() {
  const float now = Tickets();
  Show(now);
  // A step gate's own label says what it did; a pickup floats what it gave.
  const float gained = now - shown_;
  shown_ = now;
  if (gained > 0.0f && !crossing_) {
    char text[32];
    std::snprintf(text, sizeof text, "+%d", static_cast<int>(std::lround(gained)));
    Float(text, ticketIcon);
  }
}

void BonusRunner::Float(const std::string& text, const std::string& sprite) {
  auto* labels = _floatingText.Get();
  if (!labels) return;
  labels->Spawn(GetTransform().Position() + engine::Vector3(0.0f, labelHeight, 0.0f), text, sprite);
}

void BonusRunner::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& entered = other.GetGameObject();
  if (entered.GetComponentInParent<BonusPlatform>()) {
    if (bonusReached_ || !_signalBus) return;
    bonusReached_ = true;
    // The count is banked on the platform, before anything hears the level end: the wallet and the
    // win screen read the score when the level completes, and some of them heard it first.
    Bank();
    _signalBus->Fire<Qorvex::Runner::RunnerSignals::BonusReachedSignal>();
    return;
  }
  auto* step = entered.GetComponentInParent<Qorvex::Runner::StepBase>();
  if (!step || !step->CanCross() ||
      std::find(crossed_.begin(), crossed_.end(), step->GetHandle()) != crossed_.end())
    return;
  crossed_.push_back(step->GetHandle());
  step->Cross();
  const float m = step->GetMultiplier();
  multiplier_ *= m;
  auto* holder = resources.Get();
  const float now = Tickets();
  crossing_ = true;
  if (holder && m > 1.0f) holder->GainResource(ticket, now * (m - 1.0f));
  if (holder && m < 1.0f) holder->DropResource(ticket, now * (1.0f - m));
  crossing_ = false;
  Float(Qorvex::Runner::StepGate::MultiplierLabel(m), {});
}

void BonusRunner::Bank() {
  if (scored_ || !_storageManager) return;
  scored_ = true;
  // However many gates multiplied the count, the score stays a whole number it can hold.
  const double gained = WholeCount(Tickets());
  const int current = _storageManager->CurrentScore();
  constexpr double kMost = std::numeric_limits<int>::max();
  const double added = std::min({gained, kMost - current, kMost});
  _storageManager->SetCurrentScore(current + static_cast<int>(added));
}

}  // namespace Farebolt::Bonus
