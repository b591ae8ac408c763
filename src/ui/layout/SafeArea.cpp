/*
 * Pixel insets become the size and offset of a stretched rectangle. Edges set on the world's
 * module win over the guess from the screen's shape, and the canvas scale converts them to layout
 * units.
 */
#include "ui/layout/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/pointer/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/SafeAreaInsets.h"

namespace Farebolt::UI {

SafeAreaInsets::Edges SafeAreaInsets::Default(const engine::ScreenInfo& screen) {
  Edges e;
  // Exactly 2:1 does not count. A 1080 by 2400 screen passes (2400 > 2160) and gets 96 pixels at
  // the top and 48 at the bottom.
  if (screen.width > 0 && screen.height > 2 * screen.width) {
    e.top = 0.04f * static_cast<float>(screen.height);
    e.bottom = 0.02f * static_cast<float>(screen.height);
  }
  return e;
}

SafeAreaInsets::Edges SafeAreaInsets::For(const engine::ScreenInfo& screen) const {
  // Edges that were set win even when they are all zero.
  return set_ ? *set_ : Default(screen);
}

void SafeArea::Apply() {
  engine::World& world = GetWorld();
  const engine::ScreenInfo& screen = world.Module<engine::Input>().Screen();
  const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(GetGameObject());
  // Without a usable canvas scale, pixels count as layout units, which also avoids dividing by
  // zero.
  const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
  const SafeAreaInsets::Edges e = world.Module<SafeAreaInsets>().For(screen);
  // Laying the rectangle out again walks everything below it: only when something changed.
  const Applied now{screen.width, screen.height, scale, e.top, e.bottom, e.left, e.right};
  if (applied_ && *applied_ == now) return;
  applied_ = now;
  auto& rect = engine::ui::RectTransform::Require(GetGameObject());
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  // Top 96 and bottom 48 at scale 2 make the height 72 less and move the centre down by 12, so the
  // sides come in by 48 and 24.
  rect.SetSizeDelta({-(e.left + e.right) / scale, -(e.top + e.bottom) / scale});
  rect.SetAnchoredPosition({(e.left - e.right) * 0.5f / scale, (e.bottom - e.top) * 0.5f / scale});
}

}  // namespace Farebolt::UI
