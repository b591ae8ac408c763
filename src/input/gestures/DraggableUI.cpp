/*
 * Lets a UI element be dragged by the pointer, dimming it on the way. Awake gathers the rect,
 * canvas group and canvas that the drag handlers rely on, and begin and end undo each other's fade
 * and raycast change.
 */
#include "input/gestures/DraggableUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

namespace Qorvex {

void DraggableUI::Awake() {
  engine::GameObject& go = GetGameObject();
  _rectTransform = engine::Ref<engine::ui::RectTransform>(&engine::ui::RectTransform::Require(go));
  engine::ui::CanvasGroup* group = go.GetComponent<engine::ui::CanvasGroup>();
  _canvasGroup =
      engine::Ref<engine::ui::CanvasGroup>(group ? group : &go.AddComponent<engine::ui::CanvasGroup>());
  // A canvas set in content is kept; otherwise the one found for this object is used.
  if (!mainCanvas) mainCanvas = engine::Ref<engine::ui::Canvas>(engine::ui::Canvas::Of(go));
}

void DraggableUI::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {}

void DraggableUI::OnBeginDrag(const engine::ui::PointerEventData& /*eventData*/) {
  FadeTo(kDraggedAlpha);
  // While dragged, the element lets raycasts through, so whatever lies under the pointer can be
  // hit.
  if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->blocksRaycasts = false;
  onDragStart.Invoke();
}

void DraggableUI::OnDrag(const engine::ui::PointerEventData& eventData) {
  engine::ui::RectTransform* rect = _rectTransform.Get();
  if (!rect) return;
  const engine::ui::Canvas* canvas = mainCanvas.Get();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // The pointer delta is in screen pixels but the anchored position is in canvas units: at a scale
  // of 2, a move of 10 pixels shifts the rect by 5.
  rect->SetAnchoredPosition(rect->AnchoredPosition() + eventData.delta / scale);
}

void DraggableUI::OnEndDrag(const engine::ui::PointerEventData& /*eventData*/) {
  FadeTo(1.0f);
  // Without this the element would stay transparent to raycasts and could not be picked up again.
  if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->blocksRaycasts = true;
  onDragEnd.Invoke();
}

void DraggableUI::FadeTo(float alpha) {
  engine::ui::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  tweens.Kill(*group);  // a quick drop right after a pick-up must not leave two fades fighting
  engine::ui::UiTweens::Fade(tweens, *group, alpha, kFadeTime);
}

}  // namespace Qorvex
