#pragma once
// Farebolt::UI::detail: the one error line of a screen that was made without its container (added in
// code and never injected, or its scene's installers missing), and the lookups that fill a screen's
// empty view and button references from its own object when it wakes (content has no editor pass).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"

namespace Farebolt::UI::detail {

inline void ReportNotInjected(const engine::Component& component, const char* type) {
  engine::Log::Error(
      "{} on '{}': not injected, so it does nothing; let its scene's container inject it before it awakes",
      type, component.Name());
}

// The View on the component's own object, when `view` is empty.
inline void FillView(const engine::Component& component, engine::Ref<engine::ui::View>& view) {
  if (!view) view = engine::Ref<engine::ui::View>(component.GetGameObject().GetComponent<engine::ui::View>());
}

// The first Button among the object and its children (inactive included), when `button` is empty.
inline void FillButton(const engine::Component& component, engine::Ref<engine::ui::Button>& button) {
  if (!button) {
    button = engine::Ref<engine::ui::Button>(
        component.GetGameObject().GetComponentInChildren<engine::ui::Button>(true));
  }
}

}  // namespace Farebolt::UI::detail
