/*
 * Checks where UI rectangles land in pixels, given their anchors, pivot, anchored position, size
 * and parent. Each test gets a fresh fixture with a 1000 × 2000 screen and a canvas at scale 2,
 * builds elements under that canvas, and compares their screen rects with hand-computed pixels.
 * Tests that change the screen or start a tween run frames before reading the result. The last
 * test swaps the fixed scale for one derived from a reference resolution.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::Vector2;
using engine::ui::ScreenRect;

class RectTransformTest : public test::UiFixture {};

TEST_F(RectTransformTest, CanvasCoversTheScreenInScaledUnits) {
  EXPECT_EQ(canvas.Rect().RectSize(), Vector2(500.0f, 1000.0f));
  EXPECT_EQ(canvas.Rect().GetScreenRect(), (ScreenRect{{0, 0}, {1000, 2000}}));
}

TEST_F(RectTransformTest, ScreenRectFollowsAnchorsPivotAndPosition) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{400, 950}, {600, 1050}}},
      {"bottom left corner, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       {{20, 40}, {220, 140}}},
      {"top right corner, pivot at its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 50},
       {{780, 1880}, {980, 1980}}},
      {"stretched across, inset", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 100}, {{40, 0}, {960, 200}}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1000, 2000}}},
  };
  // Worked for "stretched across": the anchors span 500 units, a size delta of -40 leaves 460, and
  // the centred pivot puts them at 20 to 480 units, which is 40 to 960 pixels.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& rect = Element(c.name, {0, 0}, c.sizeDelta);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rect.GetScreenRect(), c.expected);
    EXPECT_EQ(rect.AnchoredPosition(), c.anchored);
  }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheScreenChanges) {
  auto& corner = Element("corner", {0, 0}, {100, 100});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({0, 0});
  // The offset counts from the parent's centre: on the new screen that is pixel (1900, 900), and
  // -10 units at scale 2 gives (1880, 880).
  auto& inner = Element("inner", {-10, -10}, {20, 20}, &corner.GetTransform());

  input.SetScreen({.width = 2000, .height = 1000, .dpi = 320.0f});
  t.Frame();  // the event system lays the canvas over the new screen
  EXPECT_EQ(corner.GetScreenRect(), (ScreenRect{{1800, 800}, {2000, 1000}}));
  EXPECT_EQ(corner.AnchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(inner.GetScreenRect().Center(), Vector2(1880, 880));
}

TEST_F(RectTransformTest, PlacingAtAScreenPointMovesThePivotThere) {
  auto& parent = Element("parent", {100, 100}, {200, 200});
  auto& rect = Element("popup", {0, 0}, {40, 20}, &parent.GetTransform());
  rect.SetScreenPosition({123, 456});
  EXPECT_EQ(rect.ScreenPosition(), Vector2(123, 456));
  // 40 × 20 units are 80 × 40 pixels, spread evenly around the centred pivot at (123, 456).
  EXPECT_EQ(rect.GetScreenRect(), (ScreenRect{{83, 436}, {163, 476}}));
  // In layout units from the parent's centre, which sits at pixel (700, 1200).
  EXPECT_EQ(rect.AnchoredPosition(), Vector2((123 - 700) / 2.0f, (456 - 1200) / 2.0f));
}

TEST_F(RectTransformTest, ScaleOnTheTransformScalesTheScreenRect) {
  auto& rect = Element("panel", {0, 0}, {100, 100});
  tweens.Scale(rect.GetTransform(), 0.5f, 0.5f).SetEase(engine::Ease::Linear);
  // Two quarter-second frames complete the half-second tween, so the 200-pixel square shrinks to
  // 100 around its pivot.
  t.Frames(2);
  EXPECT_EQ(rect.GetScreenRect(), (ScreenRect{{450, 950}, {550, 1050}}));
}

}  // namespace

namespace {

class CanvasReferenceTest : public test::UiFixture {};

TEST_F(CanvasReferenceTest, AReferenceResolutionScalesTheLayoutToTheScreen) {
  struct Case {
    int width, height;
    float match, factor;
  };
  canvas.referenceResolution = {1080, 1920};
  // At 1080 × 960 the width ratio is 1 and the height ratio 0.5. Match 0 takes the first, 1 the
  // second, and 0.5 their geometric mean, sqrt(1 × 0.5) = 0.7071, not the average 0.75.
  for (const Case c : {Case{540, 960, 0.5f, 0.5f}, Case{1080, 1920, 0.5f, 1.0f}, Case{1080, 960, 0.0f, 1.0f},
                       Case{1080, 960, 1.0f, 0.5f}, Case{1080, 960, 0.5f, 0.70710677f}}) {
    input.SetScreen({.width = c.width, .height = c.height, .dpi = 320.0f});
    canvas.matchWidthOrHeight = c.match;
    canvas.Refresh();  // settings changed in code apply on Refresh; the screen's own change on the frame
    t.Frame();
    EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
    // Whatever the factor, the canvas still spans the full screen width: at 0.7071 it is about
    // 1527 units wide, which is 1080 pixels.
    EXPECT_NEAR(canvas.Rect().RectSize().x * canvas.ScaleFactor(), static_cast<float>(c.width), 0.01f);
  }
  canvas.referenceResolution = {0, 0};
  canvas.SetScaleFactor(3.0f);
  t.Frame();
  EXPECT_EQ(canvas.ScaleFactor(), 3.0f);  // no reference: the factor as set
}

}  // namespace
