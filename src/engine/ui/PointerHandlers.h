#pragma once
// The pointer handlers a component can implement to take part in the UI's pointer events
// (EventSystem.h): one small interface per event, as an element usually wants two or three.
//   down        the pointer went down over the element
//   up          the pointer that went down over it went up (wherever it is)
//   click       down and up over the same element, without a drag in between
//   begin drag  the pointer moved the drag threshold away from where it went down
//   drag        every frame the pointer moves while dragging
//   end drag    the dragging pointer went up
// A handler only hears events while it is enabled and its object active.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
