#pragma once
// Qorvex::PreGameExtendedUI: the pre-game screen's shop badge.
//   Start, and every visibility change the view reports   LoadPreGame: NotificationOfShop = whether
//       the stored int "ISITEMAVAILABLE" (0 when absent; read only, never written) equals 1
//   NotificationOfShop = false  badge disabled, its pulse killed, scale 1
//   NotificationOfShop = true   badge enabled, old pulse killed, scale 1, then an endless yoyo to
//                               uniform 1.2 over 0.5 s
//   LevelStartSignal            Debug_StartGame: the first one hides the view, later ones nothing
// Nothing in the game writes the key; a shop would. shopView is the scene's and unused here.
// Injected fields: _signalBus, _preferences (the application's preferences store).
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class PreGameExtendedUI : public engine::Behaviour {
 public:
  static constexpr std::string_view ITEM_AVAILABLE_KEY = "ISITEMAVAILABLE";
  static constexpr float kBadgeScale = 1.2f;
  static constexpr float kBadgePulseTime = 0.5f;  // seconds, one way

  engine::Ref<engine::ui::Image> shopNotificationImg;
  engine::Ref<engine::ui::View> view;
  engine::Ref<engine::ui::View> shopView;

  void SetNotificationOfShop(bool value);
  void LoadPreGame();
  void Debug_StartGame();
  bool LevelStarted() const { return _levelStarted; }

 protected:
  void Awake() override;
  void Start() override { LoadPreGame(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  engine::Preferences* _preferences = nullptr;
  engine::Tween _shopNotiTween;
  bool _levelStarted = false;
  engine::Listening _visibilityListener;  // to the view's changes, while enabled
};

}  // namespace Qorvex
