#pragma once
// Qorvex::GamePopupUI: score popups ("+5", the close call's "+10") over the world point where something
// happened, on a fixed ring of texts placed in the scene.
//   Awake              takes the main camera; every canvas group of popupCgs to alpha 0
//   GamePopupSignal    (while enabled) ShowPopup(WorldPosition, Message, TextColor, PopupAnimation)
//   ShowPopup          nothing with visualSettings.showPopup off. Otherwise slot i = the next of the
//                      ring (the oldest): its text moves to the projected screen point P, takes the
//                      message and colour, its group alpha 1, then
//     MoveUpAndFade       moves to P + defaultOffset over duration (default ease) and fades to 0 over
//                         the second half
//     ScalePop            scale 0 → 1 over half the duration, then → 0 (both InBounce), then the
//                         same slot's group to alpha 0; it does not move
//     ScaleUpDownAndFade  placed at P + defaultOffset / 2, scale 0 → 1 over the first half, fades to 0
//                         over the second half
//     any other value     stays shown
//   Tweens still running on a reused slot are left alone: with more popups in one duration than
//   slots, an old fade can act on the new popup.
// The ring is popupTexts; popupCgs pairs with it by index (a missing group is skipped). Without a
// camera the world point is taken as the screen point. UI world space is screen pixels, so P is
// (x, y, 0) of the projection.
// Injected fields: _signalBus, _gameSettings.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/PopupAnimation.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class GamePopupUI : public engine::Behaviour {
 public:
  using PopupAnimation = Qorvex::PopupAnimation;

  std::vector<engine::Ref<engine::ui::Text>> popupTexts;
  std::vector<engine::Ref<engine::ui::CanvasGroup>> popupCgs;
  engine::Vector3 defaultOffset{0.0f, 300.0f, 0.0f};  // screen units
  float duration = 1.5f;                              // seconds

  void Popup(const GamePopupSignal& signal);
  void ShowPopup(const engine::Vector3& worldPosition, const std::string& message,
                 const engine::Color& textColor, PopupAnimation popupAnimation);
  // A black "Debug" popup at the world origin, MoveUpAndFade; the argument is not used.
  void ShowPopupDebug(const engine::Vector3& endPosOffset);
  int LastIndex() const { return _lastIndex; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  engine::Vector3 ScreenPoint(const engine::Vector3& world) const;
  engine::ui::CanvasGroup* Group(int slot) const;
  void SetSlotAlpha(int slot, float alpha);
  void FadeOut(int slot, float delay, float length);
  void Animate(int slot, const engine::Vector3& p, PopupAnimation animation);

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const GameSettings* _gameSettings = nullptr;
  engine::Ref<engine::camera::Camera> _camera;
  engine::Tween _moveTween;  // kept for derived overlays; not used here
  engine::Tween _fadeTween;
  int _lastIndex = 0;
  // Each slot's alpha as its fade tween sees it, copied to the slot's group on every step. A fade of
  // a float field starts without allocating, where a fade through a group's setter would not.
  std::vector<float> _slotAlpha;
};

}  // namespace Qorvex
