#pragma once
// Qorvex::TutorialUI: the tutorial hint before a level; while enabled, LevelStartSignal hides its
// view (animated). An empty view is the View on the same object. Injected field: m_signalBus.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/View.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class TutorialUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::View> view;

  void OnLevelStart();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  engine::signals::SignalBus* m_signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
};

}  // namespace Qorvex
