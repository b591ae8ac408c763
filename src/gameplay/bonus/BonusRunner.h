#pragma once
// Farebolt::Bonus::BonusRunner: the commuter's bonus run, on the sensing child of the runner (a
// trigger collider next to the kit's pickup sensor). It keeps the count of tickets and what happens
// to it:
// - every change of the ticket amount held by `resources` shows on `counter` (a ResourceUI) as the
//   whole number the score would take (CountText) and, when it grew, floats "+N" with the ticket's icon above
//   the runner;
// - entering a step gate (a StepBase on the object or a parent) crosses it once, multiplies the count
//   by its multiplier and floats "X<m>"; the two halves of a gate pair are separate steps, so only the
//   one run through counts;
// - entering the BonusPlatform adds the count (rounded up) to the run score, which stops at the
//   largest whole number it holds, then fires BonusReachedSignal once (the kit's confetti, steering
//   ends); a LevelCompleteSignal before the platform adds the count then, once either way.
// Multiplier() is the product of the step gates crossed (1 before any). Needs the bus and the
// storage manager (injected); the floating labels are optional.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "runner/resources/PlayerResourceBase.h"
#include "runner/resources/ResourceData.h"
#include "runner/resources/ResourceUI.h"
#include "ui/floating/FloatingImageTextSpawner.h"

namespace Qorvex {
class StorageManager;
}

namespace Farebolt::Bonus {

class BonusRunner : public engine::Behaviour {
 public:
  engine::Ref<Qorvex::Runner::PlayerResourceBase> resources;
  Qorvex::Runner::ResourceDataPtr ticket;
  engine::Ref<Qorvex::Runner::ResourceUI> counter;
  std::string ticketIcon;    // sprite of the floating "+N"
  float labelHeight = 2.2f;  // above the runner
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  Qorvex::StorageManager* _storageManager = nullptr;
  engine::Ref<::UI::Floating::FloatingImageTextSpawner> _floatingText;

  float Tickets() const;
  static std::string CountText(float tickets);  // "13" for 12.5; "0" for a NaN or negative count
  float Multiplier() const { return multiplier_; }
  bool BonusReached() const { return bonusReached_; }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Updated();
  void Show(float tickets);
  void Float(const std::string& text, const std::string& sprite);
  void Bank();  // the count into the run's score, once

  engine::Listening listening_;  // to the resources' OnResourceUpdated, while enabled
  float shown_ = 0.0f;
  float multiplier_ = 1.0f;
  bool bonusReached_ = false;
  bool scored_ = false;
  bool crossing_ = false;  // a step gate's change is not a pickup
  std::vector<engine::Handle> crossed_;
};

}  // namespace Farebolt::Bonus
