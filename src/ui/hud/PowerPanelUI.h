#pragma once
// Farebolt::UI::PowerPanelUI: the power bar on the HUD. Before its first frame the icon is hidden.
//   PowerupProgressSignal  the filler's fill amount = Progress
//   PowerupStartSignal     fill 1, then a tween to 0 over Duration (default ease); the icon shows
//                          activeSprite
//   PowerupEndSignal       the icon's sprite is cleared and the icon hidden
// A new progress or start first stops the fill tween still running, so a close call made just as a
// ride ends is not overwritten by the tail of its tween. backgroundImg is left alone. The signals are
// listened to while enabled. Missing images are skipped.
// With a group, the panel is seen only while there is something to show: it is hidden (alpha 0)
// before the first close call, shown while the charge is above 0 and during a ride, and hidden again
// when the ride ends.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/signals/FareboltSignals.h"

namespace Farebolt::UI {

class PowerPanelUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> backgroundImg;
  engine::Ref<engine::ui::Image> fillerImg;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::CanvasGroup> group;
  std::string activeSprite;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnProgress(const Helper::FareboltSignals::PowerupProgressSignal& signal);
  void OnStart(const Helper::FareboltSignals::PowerupStartSignal& signal);
  void OnEnd();
  void ShowPanel(bool shown);

  engine::Tween fill_;
};

}  // namespace Farebolt::UI
