#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameEvents.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Interactable(GetGameObject());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  // A listener may destroy the button: the list then stops, and nothing of it may be read after.
  const Handle self = GetHandle();
  onClick_.Invoke();
  if (!Object::Alive(self)) return true;
  if (!clickGameEvent.empty()) GetWorld().Module<GameEvents>().Send(clickGameEvent, &GetGameObject());
  return true;
}

void Button::OnPointerClick(const PointerEventData& /*data*/) { Click(); }

}  // namespace engine::ui
