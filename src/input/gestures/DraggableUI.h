#pragma once
// Qorvex::DraggableUI: a screen element the player drags with the pointer (through the UI's
// pointer events).
//   created     takes its RectTransform and CanvasGroup (adding either when missing, so a bare
//               element still drags) and, when mainCanvas is empty, the nearest canvas above it
//   pointer down  nothing: the handler is there so that the element takes the press
//   begin drag  alpha fades to 0.6 over 0.1 s, stops blocking pointer rays, onDragStart
//   drag        the anchored position moves by the pointer's delta ÷ the canvas scale factor
//   end drag    alpha fades to 1 over 0.1 s, blocks pointer rays again, onDragEnd
// A fade replaces the one still running. Without a canvas the delta is taken as layout units.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Qorvex {

class DraggableUI : public engine::Behaviour,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
 public:
  static constexpr float kDraggedAlpha = 0.6f;
  static constexpr float kFadeTime = 0.1f;  // seconds

  engine::Ref<engine::ui::Canvas> mainCanvas;
  engine::ui::EventList<> onDragStart;
  engine::ui::EventList<> onDragEnd;

  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
  void OnDrag(const engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(const engine::ui::PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  void FadeTo(float alpha);

  engine::Ref<engine::ui::RectTransform> _rectTransform;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

}  // namespace Qorvex
