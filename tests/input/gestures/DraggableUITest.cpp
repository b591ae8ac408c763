// A draggable element on a canvas at scale factor 2, driven through the UI's pointer events.
#include "input/gestures/DraggableUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "input/support/InputWorld.h"

namespace {

using engine::Vector2;

// The constructor builds a canvas with the card under it and keeps pointers to the card's rect and
// drag component. The tests then move the scripted pointer over the card and read the position,
// the fade and the event counts.
class DraggableUITest : public testing::Test {
 protected:
  DraggableUITest() {
    w.LoadScene({}, [this](engine::Scene& s) {
      engine::GameObject& canvasObject = w.Object(s, "Canvas");
      canvasObject.AddComponent<engine::ui::Canvas>().SetScaleFactor(2.0f);
      engine::GameObject& card = w.Object(s, "Card", &canvasObject.GetTransform());
      rect = &engine::ui::RectTransform::Require(card);
      rect->SetSizeDelta({100, 100});  // 200 pixels round the screen's centre
      card.AddComponent<engine::ui::Image>();
      drag = &card.AddComponent<Qorvex::DraggableUI>();
    });
    drag->onDragStart.Add([this] { ++starts; });
    drag->onDragEnd.Add([this] { ++ends; });
  }
  // The fixture adds no CanvasGroup itself, so this dereference relies on the card having one
  // beside DraggableUI.
  engine::ui::CanvasGroup& Group() { return *drag->GetGameObject().GetComponent<engine::ui::CanvasGroup>(); }

  test::InputWorld w;
  engine::ui::RectTransform* rect = nullptr;
  Qorvex::DraggableUI* drag = nullptr;
  int starts = 0, ends = 0;
  const Vector2 centre{540, 960};
};

// The total motion (22, -10) over the scale factor 2 gives (11, -5). The 12 pixels that cross the
// threshold count too; without them x would be 5.
TEST_F(DraggableUITest, MovesByThePointersDeltaOverTheScaleFactorAndFadesWhileDragged) {
  ASSERT_NE(drag->mainCanvas.Get(), nullptr);  // found above it
  w.Pointer().Press(centre);
  w.Frame();
  w.Pointer().MoveTo(centre + Vector2(12, 0));  // past the drag threshold: begins, with this delta
  w.Frame();
  w.Pointer().MoveTo(centre + Vector2(22, -10));
  w.Frame();
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(11, -5));
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(Group().blocksRaycasts);
  w.Frames(6);  // 0.1 s
  EXPECT_NEAR(Group().Alpha(), 0.6f, 1e-5f);

  w.Pointer().Release();
  // One frame reads the release and six more give the fade its 0.1 s.
  w.Frames(7);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(Group().blocksRaycasts);
  EXPECT_NEAR(Group().Alpha(), 1.0f, 1e-5f);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(11, -5));
}

TEST_F(DraggableUITest, APressAloneNeitherMovesNorFades) {
  w.Pointer().Press(centre);
  w.Frames(3);
  w.Pointer().Release();
  // Longer than the 0.1 s fade, so one started by mistake would show in the alpha.
  w.Frames(10);
  EXPECT_EQ(starts + ends, 0);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(Group().Alpha(), 1.0f);
}

}  // namespace
