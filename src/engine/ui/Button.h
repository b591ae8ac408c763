#pragma once
// engine::ui::Button: raises its click listeners when it is clicked by the pointer (a graphic on
// its object or below takes the hit) or by Click() (tests, bots). A click does nothing while the
// button is not interactable: its own flag off, a canvas group above it not interactable, or the
// component disabled or its object inactive. With `clickGameEvent` set, a click also sends that
// game event with the button's object as the sender (GameEvents.h).
// A listener that destroys the button ends the click: later listeners and the event are skipped.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Button final : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  std::string clickGameEvent;

  ListenerId AddListener(std::function<void()> listener) { return onClick_.Add(std::move(listener)); }
  bool RemoveListener(ListenerId id) { return onClick_.Remove(id); }
  void RemoveAllListeners() { onClick_.Clear(); }
  std::size_t ListenerCount() const { return onClick_.Count(); }
  // The click listeners as a list, for an engine::Listening token held by another object.
  EventList<>& OnClick() { return onClick_; }

  bool IsInteractable() const;
  // True when the click went through.
  bool Click();

  void OnPointerClick(const PointerEventData& data) override;

 private:
  EventList<> onClick_;
};

}  // namespace engine::ui
