/*
 * Turns gesture signals into a hint picture at a screen position. Signals arrive between OnEnable
 * and OnDisable and end in UpdateGesture, which Awake also calls to begin from the empty state. An
 * update that passes the settings check and finds an image cancels the tweens on its transform,
 * then places and enables it, and last picks the sprite by gesture type.
 */
#include "ui/overlays/GameGestureUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void GameGestureUI::Awake() {
  _camera = engine::Ref<engine::camera::Camera>(engine::camera::Camera::Main(GetWorld()));
  // Without injected settings nothing is hidden or reset here; OnEnable reports the missing
  // injection.
  if (!_gameSettings) return;
  engine::ui::Image* image = spriteRenderer.Get();
  if (image && !_gameSettings->visualSettings.showGestures) image->GetGameObject().SetActive(false);
  UpdateGesture(GestureType::None, engine::Vector3(0.0f));
}

void GameGestureUI::OnEnable() {
  if (!_signalBus || !_gameSettings) {
    Farebolt::UI::detail::ReportNotInjected(*this, "GameGestureUI");
    return;
  }
  subscriptions_.Subscribe<GameGestureSignal, &GameGestureUI::GestureUpdateSignal>(*_signalBus, this);
}

void GameGestureUI::OnDisable() { subscriptions_.Clear(); }

void GameGestureUI::GestureUpdateSignal(const GameGestureSignal& signal) {
  UpdateGesture(signal.GestureType, signal.ScreenPosition);
}

void GameGestureUI::UpdateGesture(GestureType gestureType, const engine::Vector3& screenPosition) {
  if (!_gameSettings || !_gameSettings->visualSettings.showGestures) return;
  engine::ui::Image* image = spriteRenderer.Get();
  if (!image) return;
  engine::Transform& t = image->GetTransform();
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  // Comes before the sprite is chosen, so a rise still running cannot reach its end later and
  // clear the sprite set below.
  tweens.Kill(t);
  const engine::Vector3 at(screenPosition.x, screenPosition.y, 0.0f);
  t.SetPosition(at);
  // An earlier None leaves the image disabled, so it is enabled again for each gesture; the None
  // case then undoes this.
  image->SetEnabled(true);
  switch (gestureType) {
    case GestureType::None:
      image->sprite.clear();
      image->SetEnabled(false);
      break;
    case GestureType::Cursor:
      image->sprite = cursorSprite;
      break;
    case GestureType::Tap:
      image->sprite = tapSprite;
      break;
    case GestureType::Drag:
      image->sprite = dragSprite;
      break;
    case GestureType::SwipeUp: {
      image->sprite = swipeSprite;
      t.SetPosition(at);
      // The callback runs kSwipeTime later, when the image may be gone, so it holds a Ref and
      // checks it instead of keeping the raw pointer.
      engine::Ref<engine::ui::Image> hint(image);
      tweens.Move(t, at + engine::Vector3(0.0f, kSwipeRise, 0.0f), kSwipeTime).OnComplete([hint] {
        if (engine::ui::Image* i = hint.Get()) i->sprite.clear();
      });
      break;
    }
    case GestureType::SwipeDown:
    case GestureType::SwipeLeft:
    case GestureType::SwipeRight:
      image->sprite = swipeSprite;
      break;
    default:
      break;
  }
}

}  // namespace Qorvex
