/*
 * Lays images on a canvas and checks which of them a point hits and which handlers hear of a
 * press, drag or release. Pointer input is given in advance, each action stamped with a frame
 * number, and takes effect as t.Frames steps the world through those frames. Handlers write to a
 * shared log, whose order is what the tests compare. Hit tests and Button::Click need no frame and
 * answer at once.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameEvents.h"
#include "engine/ui/PointerHandlers.h"

namespace {

using engine::Vector2;
using engine::ui::PointerEventData;

// Writes every pointer event it hears as "name event" (drags with their delta).
class Recorder final : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerClickHandler,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
 public:
  // Keeps only a reference, so several recorders can share one log and their events stand in the
  // order they arrived. The log must exist as long as events can reach the component.
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(const PointerEventData&) override { Write("down"); }
  void OnPointerUp(const PointerEventData&) override { Write("up"); }
  void OnPointerClick(const PointerEventData&) override { Write("click"); }
  void OnBeginDrag(const PointerEventData&) override { Write("begin"); }
  void OnDrag(const PointerEventData& d) override {
    // The cast drops any fraction, so the deltas read as whole pixels.
    Write("drag " + std::to_string(int(d.delta.x)) + "," + std::to_string(int(d.delta.y)));
  }
  void OnEndDrag(const PointerEventData&) override { Write("end"); }

 private:
  void Write(const std::string& what) { log_.push_back(Name() + " " + what); }
  std::vector<std::string>& log_;
};

class EventSystemTest : public test::UiFixture {
 protected:
  // Two overlapping images: `back` first (drawn under), `front` over its right half.
  engine::ui::Image& back = ImageElement("back", {0, 0}, {100, 100});
  // Positions are centres: `back` spans -50 to 50 on x and `front` 0 to 100, which leaves 0 to 50
  // to both. Many tests rely on these numbers, for example 60 for `front` alone and -40 for `back`
  // alone.
  engine::ui::Image& front = ImageElement("front", {50, 0}, {100, 100});
  std::vector<std::string> log;

  // Takes canvas units and turns them into the screen pixels that the raycast expects.
  engine::GameObject* Hit(Vector2 units) { return events.Raycast(Pixel(units)); }
  static engine::PointerWhen At(std::int64_t frame) { return engine::PointerWhen::AtFrame(frame); }
};

TEST_F(EventSystemTest, HitTestingFindsTheTopMostGraphicUnderThePoint) {
  EXPECT_EQ(Hit({-40, 0}), &back.GetGameObject());
  EXPECT_EQ(Hit({20, 0}), &front.GetGameObject());  // both hold it: the later sibling is on top
  EXPECT_EQ(Hit({90, 0}), &front.GetGameObject());
  EXPECT_EQ(Hit({0, 80}), nullptr);
  EXPECT_EQ(Hit({-50, 50}), &back.GetGameObject());  // edges belong to the rectangle
  // Unlike Raycast, this also returns what lies underneath, so both images are in the list.
  EXPECT_EQ(events.RaycastAll(Pixel({20, 0})).size(), 2u);

  // Drawing order follows sibling order, so moving `front` to the first place puts `back` on top
  // where they overlap.
  front.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(Hit({20, 0}), &back.GetGameObject());
}

TEST_F(EventSystemTest, WhatDoesNotTakeThePointerLetsTheHitThrough) {
  struct Case {
    const char* name;
    std::function<void(engine::ui::Image&)> apply;
  };
  const Case cases[] = {
      {"not a raycast target", [](engine::ui::Image& top) { top.raycastTarget = false; }},
      {"graphic disabled", [](engine::ui::Image& top) { top.SetEnabled(false); }},
      {"object inactive", [](engine::ui::Image& top) { top.GetGameObject().SetActive(false); }},
      {"its group does not block",
       [](engine::ui::Image& top) {
         top.GetGameObject().AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ui::Image& top = ImageElement("top", {50, 0}, {100, 100});
    // The new image covers `front` exactly and is hit first. This makes sure that the later
    // fall-through to `front` comes from the change and not from the layout.
    EXPECT_EQ(Hit({20, 0}), &top.GetGameObject());
    c.apply(top);
    EXPECT_EQ(Hit({20, 0}), &front.GetGameObject());
    // Taken away before the next case so that the images don't pile up over the same spot.
    t.World().DestroyImmediate(top.GetGameObject());
  }
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockTakesItsWholeSubtreeOut) {
  auto& panel = ImageElement("panel", {50, 0}, {100, 100});
  ImageElement("child", {0, 0}, {50, 50}, &panel.GetTransform());
  auto& group = panel.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
  EXPECT_EQ(Hit({50, 0})->Name(), "child");
  // The child has no group of its own, so it follows the panel's. The hit then passes both of them
  // and reaches `front`.
  group.blocksRaycasts = false;
  EXPECT_EQ(Hit({50, 0}), &front.GetGameObject());
  group.SetEnabled(false);  // a disabled group has no say
  EXPECT_EQ(Hit({50, 0})->Name(), "child");
}

TEST_F(EventSystemTest, CanvasesAreHitInSortingOrder) {
  auto& overlay = t.Create("Overlay").AddComponent<engine::ui::Canvas>();
  overlay.SetScaleFactor(2.0f);
  // The small image lies inside `front` at the tested point, so only the sorting order decides: -1
  // puts its canvas under the fixture's, 1 above it.
  overlay.sortingOrder = -1;
  ImageElement("under", {20, 0}, {10, 10}, &overlay.GetTransform());
  EXPECT_EQ(Hit({20, 0}), &front.GetGameObject());
  overlay.sortingOrder = 1;
  EXPECT_EQ(Hit({20, 0})->Name(), "under");
}

TEST_F(EventSystemTest, PressAndReleaseOverOneElementClicks) {
  front.GetGameObject().AddComponent<Recorder>(log);
  back.GetGameObject().AddComponent<Recorder>(log);
  pointer.Press(Pixel({60, 0}), At(1));
  pointer.MoveTo(Pixel({62, 0}), At(2));  // under the drag threshold
  pointer.Release(At(3));
  t.Frames(3);
  // `back` has a recorder too but lies elsewhere under this point, so nothing of it may appear.
  // The up comes before the click.
  EXPECT_EQ(log, (std::vector<std::string>{"front down", "front up", "front click"}));
}

TEST_F(EventSystemTest, ReleasingOverAnotherElementDoesNotClick) {
  auto& button = back.GetGameObject().AddComponent<engine::ui::Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  pointer.Press(Pixel({-40, 0}), At(1));
  // The release is what decides: pressed on the button but let go over another element, it must
  // not count as a click. The second press and release show that the button still works
  // afterwards.
  pointer.MoveTo(Pixel({90, 0}), At(2));  // onto `front`
  pointer.Release(At(3));
  t.Frames(3);
  EXPECT_EQ(clicks, 0);
  pointer.Press(Pixel({-40, 0}), At(4));
  pointer.Release(At(5));
  t.Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingReportsBeginDeltasAndEndButNoClick) {
  front.GetGameObject().AddComponent<Recorder>(log);
  const Vector2 start = Pixel({60, 0});
  pointer.Press(start, At(1));
  pointer.MoveTo(start + Vector2(4, 0), At(2));   // under the threshold of 10 pixels: nothing yet
  pointer.MoveTo(start + Vector2(12, 0), At(3));  // past it: begins, with the frame's movement
  pointer.MoveTo(start + Vector2(12, 0), At(4));  // still: no drag event
  pointer.MoveTo(start + Vector2(20, -6), At(5));
  pointer.Release(At(6));
  t.Frames(6);
  // The first drag reports 12 - 4 = 8 pixels, the movement of that frame and not the 12 since the
  // press. The next one is 20 - 12 = 8 and -6 - 0 = -6. The up comes before the end of the drag,
  // and no click follows.
  EXPECT_EQ(log, (std::vector<std::string>{"front down", "front begin", "front drag 8,0", "front drag 8,-6",
                                           "front up", "front end"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerAbove) {
  // Has no handlers, so the events go up to its parent although the child is what the pointer
  // hits, as the last check confirms.
  auto& child = ImageElement("child", {0, 0}, {20, 20}, &front.GetTransform());
  front.GetGameObject().AddComponent<Recorder>(log);
  pointer.Tap(Pixel({50, 0}), 1);
  t.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"front down", "front up", "front click"}));
  EXPECT_EQ(Hit({50, 0}), &child.GetGameObject());
}

TEST_F(EventSystemTest, ButtonListenersAddedAndRemoved) {
  auto& button = front.GetGameObject().AddComponent<engine::ui::Button>();
  std::vector<int> heard;
  const auto first = button.AddListener([&] { heard.push_back(1); });
  // Declared before the listener because the closure refers to it, and its id is known only once
  // AddListener has returned.
  engine::ui::ListenerId second = 0;
  second = button.AddListener([&] {
    heard.push_back(2);
    button.RemoveListener(second);  // removes itself while the click runs
  });
  EXPECT_TRUE(button.Click());
  EXPECT_TRUE(button.Click());
  EXPECT_TRUE(button.RemoveListener(first));
  EXPECT_FALSE(button.RemoveListener(first));
  // No listener is left, and Click still returns true: the result says that the button took the
  // click, not that somebody heard it.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(button.ListenerCount(), 0u);
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableIgnoresClicks) {
  auto& button = front.GetGameObject().AddComponent<engine::ui::Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  // Sits on the canvas object, above the button, so its flag has to reach down to it.
  auto& group = canvas.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
  struct Case {
    const char* name;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"its flag", [&](bool on) { button.interactable = on; }},
      {"a group above", [&](bool on) { group.interactable = on; }},
      {"disabled", [&](bool on) { button.SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(false);
    EXPECT_FALSE(button.Click());
    // Earlier cases have already moved the frame count on, so the tap is stamped from the current
    // frame; a fixed number would lie in the past.
    pointer.Tap(Pixel({60, 0}), t.World().GetTime().FrameCount() + 1);
    t.Frames(2);
    EXPECT_EQ(clicks, 0);
    // Undone at once, so that each case blocks the button alone and the last click can go through.
    c.set(true);
  }
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AClickSendsTheButtonsGameEventWithItsObject) {
  auto& button = front.GetGameObject().AddComponent<engine::ui::Button>();
  auto& gameEvents = t.World().Module<engine::ui::GameEvents>();
  std::vector<std::string> heard;
  gameEvents.Subscribe([&](const engine::ui::GameEventMessage& m) {
    // The source may be empty, as for "Orphan" below, so it is compared by pointer and not
    // followed.
    heard.push_back(m.eventName + (m.source.Get() == &front.GetGameObject() ? " from front" : " from ?"));
  });
  button.Click();  // no event name: nothing sent
  button.clickGameEvent = "Tapped";
  button.Click();
  gameEvents.Send("Orphan", nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"Tapped from front", "Orphan from ?"}));
}

// Destroys `victim` when the pointer goes up, then writes what the next handler is told was hit.
class UpDestroys : public engine::Component,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IPointerClickHandler {
 public:
  UpDestroys(engine::GameObject& victim, std::vector<std::string>& log) : victim_(victim), log_(log) {}
  // Leaves `victim_` pointing to a destroyed object, so each instance may get only one release.
  void OnPointerUp(const PointerEventData&) override { GetWorld().DestroyImmediate(victim_); }
  void OnPointerClick(const PointerEventData& d) override { log_.push_back("click " + HitName(d)); }

 protected:
  // The hit can be empty when the object under the pointer is gone, so it is tested before its
  // name is read.
  static std::string HitName(const PointerEventData& d) { return d.hit ? d.hit->Name() : "none"; }
  engine::GameObject& victim_;
  std::vector<std::string>& log_;
};

class UpDestroysWhileDragging final : public UpDestroys,
                                      public engine::ui::IBeginDragHandler,
                                      public engine::ui::IDragHandler,
                                      public engine::ui::IEndDragHandler {
 public:
  using UpDestroys::UpDestroys;
  // Empty, but the interfaces have to be there for a press on the panel to turn into a drag that
  // can end.
  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData&) override {}
  void OnEndDrag(const PointerEventData& d) override { log_.push_back("end " + HitName(d)); }
};

// Press on the panel, release over its child; the up handler destroys the child, which must not
// reach the click or drag-end handler as the released object.
TEST_F(EventSystemTest, AReleasedObjectDestroyedByTheUpHandlerIsNotPassedOn) {
  for (const bool drag : {false, true}) {
    SCOPED_TRACE(drag ? "drag end" : "click");
    engine::ui::Image& panel = ImageElement("panel", {0, 300}, {200, 200});
    // The child spans 30 to 50 on x within the panel. The press at -60 therefore hits the panel
    // itself and the release at 40 the child, whose events go up to the panel, so the panel still
    // gets the click.
    engine::ui::Image& child = ImageElement("child", {40, 0}, {20, 20}, &panel.GetTransform());
    if (drag) {
      panel.GetGameObject().AddComponent<UpDestroysWhileDragging>(child.GetGameObject(), log);
    } else {
      panel.GetGameObject().AddComponent<UpDestroys>(child.GetGameObject(), log);
    }
    // The second round starts three frames later, so its stamps have to follow the current count.
    const std::int64_t frame = t.World().GetTime().FrameCount();
    pointer.Press(Pixel({-60, 300}), At(frame + 1));
    pointer.MoveTo(Pixel({40, 300}), At(frame + 2));
    pointer.Release(At(frame + 3));
    t.Frames(3);
    t.World().DestroyImmediate(panel.GetGameObject());
  }
  // One entry a round: the drag version also handles clicks, but a release that ends a drag gives
  // none.
  EXPECT_EQ(log, (std::vector<std::string>{"click none", "end none"}));
}

TEST_F(EventSystemTest, AClickListenerThatDestroysTheButtonEndsTheClick) {
  auto& button = front.GetGameObject().AddComponent<engine::ui::Button>();
  button.clickGameEvent = std::string(64, 'e');  // on the heap: read after the destroy if at all
  std::vector<std::string> heard;
  t.World().Module<engine::ui::GameEvents>().Subscribe(
      [&](const engine::ui::GameEventMessage& m) { heard.push_back(m.eventName); });
  button.AddListener([&] { t.World().DestroyImmediate(front.GetGameObject()); });
  // Must not run, since the listener before it has destroyed the button they belong to.
  button.AddListener([&] { heard.push_back("second listener"); });
  // The click was taken, so the result is true, although neither the second listener nor the game
  // event followed. `button` and `front` are gone by now and must not be used.
  EXPECT_TRUE(button.Click());
  EXPECT_TRUE(heard.empty());
}

}  // namespace
