#pragma once
// Farebolt::UI::LoadUI: the loading cover. When it wakes and visualSettings.showLoadingUI is on, its
// view shows at once (Visible, no animation). While enabled, LevelStartSignal hides it (animated) only
// while the view is still in its show animation; a cover already Visible leaves by the view's own
// settings (for instance its automatic hide after show). An empty view is the View on the same object.
// Injected fields: m_signalBus, _mGameSettings.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/View.h"
#include "framework/settings/GameSettings.h"

namespace Farebolt::UI {
void RegisterUiInjectors();

class LoadUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::View> view;

  void HideView();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiInjectors();
  engine::signals::SignalBus* m_signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const Qorvex::GameSettings* _mGameSettings = nullptr;
};

}  // namespace Farebolt::UI
