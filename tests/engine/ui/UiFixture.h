#pragma once
// A world in quarter-second frames (exact in binary) with a scripted pointer on a 1000 × 2000
// screen and one canvas at scale factor 2, so one layout unit is two pixels.
#include <gtest/gtest.h>

#include "engine/pointer/Input.h"
#include "engine/pointer/ScriptedPointer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace test {

class UiFixture : public testing::Test {
 protected:
  UiFixture() {
    input.SetScreen({.width = 1000, .height = 2000, .dpi = 320.0f});
    canvas.SetScaleFactor(2.0f);
  }

  // An element pinned to the canvas centre: `center` and `size` in layout units.
  engine::ui::RectTransform& Element(const char* name, engine::Vector2 center, engine::Vector2 size,
                                     engine::Transform* parent = nullptr) {
    engine::GameObject& go = t.Create(name, parent ? parent : &canvas.GetTransform());
    auto& rect = engine::ui::RectTransform::Require(go);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
  }
  // The same with an image that takes the pointer.
  engine::ui::Image& ImageElement(const char* name, engine::Vector2 center, engine::Vector2 size,
                                  engine::Transform* parent = nullptr) {
    return Element(name, center, size, parent).GetGameObject().AddComponent<engine::ui::Image>();
  }
  // Pixel of the canvas point `units` away from its centre.
  static engine::Vector2 Pixel(engine::Vector2 units) {
    return engine::Vector2(500.0f, 1000.0f) + units * 2.0f;
  }

  TestWorld t{0.25f};
  engine::Input& input = t.World().Module<engine::Input>();
  engine::ScriptedPointer& pointer = input.UseSource<engine::ScriptedPointer>();
  engine::TweenManager& tweens = t.World().Module<engine::TweenManager>();
  engine::ui::Canvas& canvas = t.Create("Canvas").AddComponent<engine::ui::Canvas>();
  engine::ui::EventSystem& events = t.World().Module<engine::ui::EventSystem>();
};

}  // namespace test
