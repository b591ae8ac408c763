#pragma once
// Qorvex::GameGestureUI: a hint picture under the player's finger.
//   Awake            takes the main camera (kept, not used); with visualSettings.showGestures off the
//                    hint image's object is deactivated; then UpdateGesture(None, origin)
//   GameGestureSignal  (while enabled) GestureUpdateSignal → UpdateGesture(GestureType, ScreenPosition)
//   UpdateGesture    nothing with showGestures off. Otherwise the image goes to the screen position
//                    (pixels) and is enabled, and by type:
//     None                 no sprite, image disabled
//     Cursor, Tap, Drag    cursorSprite, tapSprite, dragSprite
//     SwipeUp              swipeSprite, then a rise of 200 units over 0.5 s (default ease), after
//                          which the sprite is cleared (the image stays enabled, empty)
//     SwipeDown/Left/Right swipeSprite, no movement
//     any other value      the previous sprite
//   A new gesture stops a rise still running, so the hint stays where the new one put it.
// Injected fields: _signalBus, _gameSettings.
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Image.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/GestureType.h"
#include "framework/signals/LevelSignals.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class GameGestureUI : public engine::Behaviour {
 public:
  using GestureType = Qorvex::GestureType;
  static constexpr float kSwipeRise = 200.0f;
  static constexpr float kSwipeTime = 0.5f;

  std::string cursorSprite;
  std::string tapSprite;
  std::string dragSprite;
  std::string swipeSprite;
  engine::Ref<engine::ui::Image> spriteRenderer;

  void GestureUpdateSignal(const GameGestureSignal& signal);
  void UpdateGesture(GestureType gestureType, const engine::Vector3& screenPosition);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  engine::Ref<engine::camera::Camera> _camera;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const GameSettings* _gameSettings = nullptr;
};

}  // namespace Qorvex
