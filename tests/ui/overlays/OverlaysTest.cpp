// The overlays: the popup ring and its animations, messages, the status line, the gesture hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/signals/LevelSignals.h"
#include "ui/overlays/CountdownUI.h"
#include "ui/overlays/GameGestureUI.h"
#include "ui/overlays/GameMessageUI.h"
#include "ui/overlays/GamePopupUI.h"
#include "ui/support/UiWorld.h"

namespace {

using engine::ui::CanvasGroup;
using engine::ui::Text;
using engine::ui::View;
using Qorvex::PopupAnimation;

// Drives four overlays by firing signals on the Bus and reading the resulting texts, alphas,
// scales and positions while time is stepped. Each builder creates the objects, connects the
// fields and only then makes the root live. Visual settings are passed to the UiWorld's
// constructor, so a test that switches an overlay off decides that before anything is built. Many
// of the waits are chosen to fall just before or just after a turning point of an animation.
struct Popups {
  Qorvex::GamePopupUI* ui;
  // Runs parallel to groups: the same index is the same popup slot.
  std::vector<Text*> texts;
  std::vector<CanvasGroup*> groups;
};

Popups MakePopups(test::UiWorld& w, int slots) {
  auto& root = w.Make("Popups");
  Popups p{};
  p.ui = &root.AddComponent<Qorvex::GamePopupUI>();
  for (int i = 0; i < slots; ++i) {
    auto& o = w.Make("Popup" + std::to_string(i), &root);
    p.groups.push_back(&o.AddComponent<CanvasGroup>());
    p.texts.push_back(&o.AddComponent<Text>());
    // Text and group are added in the same pass, so both lists of the component agree on what slot
    // i is.
    p.ui->popupTexts.emplace_back(p.texts.back());
    p.ui->popupCgs.emplace_back(p.groups.back());
  }
  w.Live(root);
  return p;
}

// Positions expected in the tests build on the default point (100, 200, 0), and the red is checked
// as well.
void Fire(test::UiWorld& w, const std::string& message,
          PopupAnimation animation = PopupAnimation::MoveUpAndFade, engine::Vector3 at = {100, 200, 0}) {
  w.Bus().Fire(Qorvex::GamePopupSignal{.WorldPosition = at,
                                       .Message = message,
                                       .TextColor = engine::Color{1, 0, 0, 1},
                                       .PopupAnimation = animation});
}

TEST(GamePopupUI, StartsHiddenAndReusesTheOldestSlot) {
  test::UiWorld w;
  Popups p = MakePopups(w, 3);
  for (CanvasGroup* g : p.groups) EXPECT_EQ(g->Alpha(), 0.0f);
  // Four messages over three slots use slots 0, 1, 2 and 0 again, so "+4" overwrites "+1" and the
  // next index is 1.
  for (const char* m : {"+1", "+2", "+3", "+4"}) Fire(w, m);
  EXPECT_EQ(p.texts[0]->text, "+4");
  EXPECT_EQ(p.texts[1]->text, "+2");
  EXPECT_EQ(p.texts[2]->text, "+3");
  EXPECT_EQ(p.ui->LastIndex(), 1);
  EXPECT_EQ(p.texts[0]->color, (engine::Color{1, 0, 0, 1}));
}

TEST(GamePopupUI, MoveUpAndFadeRisesAndFadesInItsSecondHalf) {
  test::UiWorld w;
  Popups p = MakePopups(w, 2);
  // A sender that leaves the animation unset gets MoveUpAndFade.
  w.Bus().Fire(Qorvex::GamePopupSignal{.WorldPosition = {100, 200, 0}, .Message = "+5"});
  EXPECT_EQ(p.texts[0]->GetTransform().Position(), engine::Vector3(100, 200, 0));
  EXPECT_EQ(p.groups[0]->Alpha(), 1.0f);
  // The checks come at 0.73, 1.13 and 1.53 seconds. The alpha is full just before the halfway
  // point of a 1.5 second run, partial during the fade and zero after the end.
  w.Seconds(0.73f);
  EXPECT_EQ(p.groups[0]->Alpha(), 1.0f);
  w.Seconds(0.4f);
  EXPECT_GT(p.groups[0]->Alpha(), 0.0f);
  EXPECT_LT(p.groups[0]->Alpha(), 1.0f);
  w.Seconds(0.4f);
  EXPECT_EQ(p.groups[0]->Alpha(), 0.0f);
  // It rises 300 units, from 200 to 500, and does not drift sideways.
  EXPECT_NEAR(p.texts[0]->GetTransform().Position().y, 500.0f, 0.01f);
  EXPECT_NEAR(p.texts[0]->GetTransform().Position().x, 100.0f, 0.01f);
}

TEST(GamePopupUI, ScalePopShrinksAndHidesTheSlotThatGrewEvenAfterLaterPopups) {
  test::UiWorld w;
  Popups p = MakePopups(w, 3);
  Fire(w, "pop", PopupAnimation::ScalePop);
  // The pop grows from nothing, so the scale is zero straight after the signal.
  EXPECT_EQ(p.texts[0]->GetTransform().LocalScale().x, 0.0f);
  w.Seconds(0.74f);
  EXPECT_GT(p.texts[0]->GetTransform().LocalScale().x, 0.95f);
  // These two take slots 1 and 2 while slot 0 is between growing and shrinking. The shrink has to
  // remember its own slot; following the latest index would shrink and hide another popup.
  Fire(w, "a");
  Fire(w, "b");
  EXPECT_EQ(p.groups[0]->Alpha(), 1.0f);
  w.Seconds(0.8f);
  EXPECT_NEAR(p.texts[0]->GetTransform().LocalScale().x, 0.0f, 0.01f);
  EXPECT_EQ(p.groups[0]->Alpha(), 0.0f);
  EXPECT_EQ(p.texts[0]->GetTransform().Position(), engine::Vector3(100, 200, 0));  // it never moved
  // Only 0.8 seconds old, so their fade has barely begun.
  EXPECT_GT(p.groups[1]->Alpha(), 0.5f);  // the later ones are still on screen
}

TEST(GamePopupUI, ScaleUpDownAndFadeStartsHalfwayUpAndGrows) {
  test::UiWorld w;
  Popups p = MakePopups(w, 1);
  Fire(w, "x", PopupAnimation::ScaleUpDownAndFade);
  // Halfway up the 300 unit rise: 200 + 150 = 350.
  EXPECT_EQ(p.texts[0]->GetTransform().Position(), engine::Vector3(100, 350, 0));
  w.Seconds(0.76f);
  EXPECT_NEAR(p.texts[0]->GetTransform().LocalScale().x, 1.0f, 0.01f);
  w.Seconds(0.8f);
  EXPECT_EQ(p.groups[0]->Alpha(), 0.0f);
}

TEST(GamePopupUI, ShowsNothingWhenSwitchedOff) {
  test::FrameworkSettings settings;
  settings.game.visualSettings.showPopup = false;
  test::UiWorld w(settings);
  Popups p = MakePopups(w, 2);
  Fire(w, "+1");
  EXPECT_EQ(p.texts[0]->text, "");
  EXPECT_EQ(p.groups[0]->Alpha(), 0.0f);
  // The index has not moved, so an ignored popup does not use up a slot.
  EXPECT_EQ(p.ui->LastIndex(), 0);
}

struct Message {
  View* view;
  Text* text;
};

Message MakeMessage(test::UiWorld& w) {
  auto& root = w.Make("Message");
  Message m{};
  m.view = &root.AddComponent<View>();
  // Starts hidden, so that a view on screen is the result of a message.
  m.view->startHidden = true;
  auto& ui = root.AddComponent<Qorvex::GameMessageUI>();
  m.text = &w.Make("Text", &root).AddComponent<Text>();
  ui.view = m.view;
  ui.message = m.text;
  w.Live(root);
  return m;
}

TEST(GameMessageUI, TheFirstMessagesHideEndsASecondOneEarly) {
  test::UiWorld w;
  Message m = MakeMessage(w);
  w.Bus().Fire(Qorvex::GameMessageSignal{.Message = "GO", .TextColor = engine::Color{0, 1, 0, 1}});
  EXPECT_EQ(m.text->text, "GO");
  EXPECT_EQ(m.text->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_FALSE(m.view->IsHidden());
  // Automatic hiding is off while a message is up and on again once it has been hidden, as the end
  // of the test checks.
  EXPECT_FALSE(m.view->autoHideAfterShow);
  w.Seconds(1.0f);
  w.Bus().Fire(Qorvex::GameMessageSignal{.Message = "FASTER"});
  EXPECT_EQ(m.text->text, "FASTER");
  // The first message was sent at 0 and hides the view at about 2 seconds. At 1.95 the second is
  // still up and at 2.05 it is gone, after roughly one second of its own.
  w.Seconds(0.95f);
  EXPECT_FALSE(m.view->IsHidden());
  w.Seconds(0.1f);
  EXPECT_TRUE(m.view->IsHidden());
  EXPECT_TRUE(m.view->autoHideAfterShow);
}

TEST(GameMessageUI, ShowsNothingWhenSwitchedOffButTheStatusLineStillDoes) {
  test::FrameworkSettings settings;
  settings.game.visualSettings.showMessage = false;
  test::UiWorld w(settings);
  Message m = MakeMessage(w);
  auto& status = w.Make("Status");
  View& statusView = status.AddComponent<View>();
  // Gives the show animation a duration, so IsShowing can be caught before the view counts as
  // visible.
  statusView.showAnimation.scale.enabled = true;
  auto& countdown = status.AddComponent<Qorvex::CountdownUI>();
  Text& statusText = w.Make("Text", &status).AddComponent<Text>();
  countdown.statusView = &statusView;
  countdown.statusText = &statusText;
  w.Live(status);
  // Lets the first showing finish; the replay below would otherwise look the same as the start.
  w.Seconds(1.0f);
  EXPECT_TRUE(statusView.IsVisible());

  w.Bus().Fire(Qorvex::GameMessageSignal{.Message = "3"});
  EXPECT_TRUE(m.view->IsHidden());
  EXPECT_EQ(m.text->text, "");
  EXPECT_EQ(statusText.text, "3");
  EXPECT_TRUE(statusView.IsShowing());  // replayed from hidden
  w.Seconds(1.0f);
  EXPECT_TRUE(statusView.IsVisible());
  // Sent while the view is fully visible, and still the animation has to start over.
  w.Bus().Fire(Qorvex::GameMessageSignal{.Message = "2"});
  EXPECT_EQ(statusText.text, "2");
  EXPECT_TRUE(statusView.IsShowing());
}

struct Hint {
  Qorvex::GameGestureUI* ui;
  engine::ui::Image* image;
};

Hint MakeHint(test::UiWorld& w) {
  auto& root = w.Make("Gestures");
  Hint h{};
  h.ui = &root.AddComponent<Qorvex::GameGestureUI>();
  h.image = &w.Make("Hint", &root).AddComponent<engine::ui::Image>();
  h.ui->spriteRenderer = h.image;
  // Four different paths, so the sprite alone tells which gesture was picked.
  h.ui->cursorSprite = "ui/cursor.png";
  h.ui->tapSprite = "ui/tap.png";
  h.ui->dragSprite = "ui/drag.png";
  h.ui->swipeSprite = "ui/swipe.png";
  w.Live(root);
  return h;
}

void Gesture(test::UiWorld& w, Qorvex::GestureType type, engine::Vector3 at) {
  w.Bus().Fire(Qorvex::GameGestureSignal{.GestureType = type, .ScreenPosition = at});
}

TEST(GameGestureUI, ShowsTheSpriteOfEachGestureUnderTheFinger) {
  using G = Qorvex::GestureType;
  test::UiWorld w;
  Hint h = MakeHint(w);
  EXPECT_FALSE(h.image->Enabled());
  struct Case {
    G type;
    const char* sprite;
  };
  // 42 is no named gesture; it falls through to the swipe sprite just as SwipeLeft does.
  for (const Case c :
       {Case{G::Cursor, "ui/cursor.png"}, Case{G::Tap, "ui/tap.png"}, Case{G::Drag, "ui/drag.png"},
        Case{G::SwipeLeft, "ui/swipe.png"}, Case{static_cast<G>(42), "ui/swipe.png"}}) {
    Gesture(w, c.type, {300, 400, 0});
    EXPECT_EQ(h.image->sprite, c.sprite);
    EXPECT_TRUE(h.image->Enabled());
    EXPECT_EQ(h.image->GetTransform().Position(), engine::Vector3(300, 400, 0));
  }
  // None takes the hint away: the image is disabled and its sprite cleared.
  Gesture(w, G::None, {10, 10, 0});
  EXPECT_FALSE(h.image->Enabled());
  EXPECT_EQ(h.image->sprite, "");
}

TEST(GameGestureUI, ASwipeUpRisesThenEmptiesAndTheNextGestureComesBack) {
  using G = Qorvex::GestureType;
  test::UiWorld w;
  Hint h = MakeHint(w);
  Gesture(w, G::SwipeUp, {300, 400, 0});
  EXPECT_EQ(h.image->sprite, "ui/swipe.png");
  w.Seconds(0.55f);
  // The swipe lifts the hint by 200 units, from 400 to 600, within 0.55 seconds.
  EXPECT_NEAR(h.image->GetTransform().Position().y, 600.0f, 0.01f);
  EXPECT_EQ(h.image->sprite, "");
  // After the rise the image stays enabled with no sprite, so the next gesture has to set both
  // sprite and position again.
  EXPECT_TRUE(h.image->Enabled());
  Gesture(w, G::Cursor, {320, 410, 0});
  EXPECT_EQ(h.image->sprite, "ui/cursor.png");
  EXPECT_EQ(h.image->GetTransform().Position(), engine::Vector3(320, 410, 0));
  // A gesture during a rise stops it where the new one put the hint.
  Gesture(w, G::SwipeUp, {300, 400, 0});
  w.Seconds(0.2f);
  Gesture(w, G::Tap, {50, 60, 0});
  // The rise would have ended 0.7 seconds after it began. Waiting past that shows that it neither
  // moves the tap hint nor empties its sprite.
  w.Seconds(0.5f);
  EXPECT_EQ(h.image->GetTransform().Position(), engine::Vector3(50, 60, 0));
  EXPECT_EQ(h.image->sprite, "ui/tap.png");
}

TEST(GameGestureUI, SwitchedOffTheHintIsDeactivatedAndIgnoresGestures) {
  test::FrameworkSettings settings;
  settings.game.visualSettings.showGestures = false;
  test::UiWorld w(settings);
  Hint h = MakeHint(w);
  // The whole object is inactive here, whereas a hint waiting for its first gesture only has its
  // image disabled.
  EXPECT_FALSE(h.image->GetGameObject().ActiveSelf());
  Gesture(w, Qorvex::GestureType::Tap, {5, 5, 0});
  EXPECT_EQ(h.image->sprite, "");
}

}  // namespace
