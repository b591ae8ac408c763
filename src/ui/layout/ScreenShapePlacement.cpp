/*
 * Switches one rectangle between its authored portrait look and the landscape fields. It writes
 * only when the orientation flips, so changes made by other code in between are left alone.
 */
#include "ui/layout/ScreenShapePlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/pointer/Input.h"
#include "engine/ui/RectTransform.h"

namespace Farebolt::UI {

// Must run before the first Apply, or landscape values could be saved as the portrait look. Only
// the x scale is kept, since Put uses one factor for x and y and sets z to 1.
void ScreenShapePlacement::Awake() {
  auto& rect = engine::ui::RectTransform::Require(GetGameObject());
  portrait_ = {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(),
               GetTransform().LocalScale().x};
}

void ScreenShapePlacement::Apply() {
  const engine::ScreenInfo& screen = GetWorld().Module<engine::Input>().Screen();
  const int shape = IsLandscape(screen.width, screen.height) ? 1 : 0;
  if (shape == shape_) return;
  shape_ = shape;
  if (shape == 1)
    Put({landscapeAnchorMin, landscapeAnchorMax, landscapePivot, landscapePosition, landscapeScale});
  else
    Put(portrait_);
}

void ScreenShapePlacement::Put(const Look& look) {
  auto& rect = engine::ui::RectTransform::Require(GetGameObject());
  rect.SetAnchors(look.anchorMin, look.anchorMax);
  rect.SetPivot(look.pivot);
  rect.SetAnchoredPosition(look.position);
  GetTransform().SetLocalScale(engine::Vector3(look.scale, look.scale, 1.0f));
}

}  // namespace Farebolt::UI
