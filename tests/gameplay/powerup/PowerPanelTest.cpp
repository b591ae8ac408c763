// The HUD's power bar follows the progress, drains over the ride and shows the ride's icon.
#include "ui/hud/PowerPanelUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "gameplay/support/PowerScene.h"

namespace playtest {
namespace {

using Signals = Farebolt::Helper::FareboltSignals;

// Fires power-up signals on the scene's bus and checks the fill and icon of a panel that listens
// to them. The constructor connects the images, the sprite and the bus before waking the panel,
// then steps one frame, so every test starts with a listening panel.
class PowerPanel : public PowerScene, public ::testing::Test {
 protected:
  PowerPanel() {
    engine::GameObject& go = Object("Panel", {}, nullptr, true);
    filler = &Object("Fill", {}, &go.GetTransform()).AddComponent<engine::ui::Image>();
    icon = &Object("Icon", {}, &go.GetTransform()).AddComponent<engine::ui::Image>();
    panel = &go.AddComponent<Farebolt::UI::PowerPanelUI>();
    panel->fillerImg = filler;
    panel->iconImg = icon;
    panel->activeSprite = "board";
    panel->_signalBus = &bus;
    World().Awaken(go);
    t.Frame();
  }
  engine::ui::Image* filler = nullptr;
  engine::ui::Image* icon = nullptr;
  Farebolt::UI::PowerPanelUI* panel = nullptr;
};

// No frame passes between the signal and the check, so the bar is set directly and not eased.
TEST_F(PowerPanel, TheIconIsHiddenUntilARideAndTheBarFollowsTheProgress) {
  EXPECT_FALSE(icon->Enabled());
  bus.Fire(Signals::PowerupProgressSignal{.Progress = 2.0f / 3.0f});
  EXPECT_FLOAT_EQ(filler->FillAmount(), 2.0f / 3.0f);
}

// After 1.1 s the one-second drain is over and the bar is empty, but hiding the icon and clearing
// its sprite wait for the end signal.
TEST_F(PowerPanel, ARideFillsTheBarDrainsItOverItsDurationAndTheEndHidesTheIcon) {
  bus.Fire(Signals::PowerupStartSignal{.Duration = 1.0f});
  EXPECT_FLOAT_EQ(filler->FillAmount(), 1.0f);
  EXPECT_TRUE(icon->Enabled());
  EXPECT_EQ(icon->sprite, "board");
  t.Seconds(0.5f);
  EXPECT_GT(filler->FillAmount(), 0.0f);
  EXPECT_LT(filler->FillAmount(), 1.0f);
  t.Seconds(0.6f);
  EXPECT_FLOAT_EQ(filler->FillAmount(), 0.0f);
  bus.Fire<Signals::PowerupEndSignal>();
  EXPECT_FALSE(icon->Enabled());
  EXPECT_TRUE(icon->sprite.empty());
}

// At 1.2 s the drain would have emptied the bar. It still shows a third, so the new progress both
// set the fill and ended the drain.
TEST_F(PowerPanel, AProgressDuringTheDrainStopsIt) {
  bus.Fire(Signals::PowerupStartSignal{.Duration = 1.0f});
  t.Seconds(0.9f);
  bus.Fire(Signals::PowerupProgressSignal{.Progress = 1.0f / 3.0f});
  t.Seconds(0.3f);
  EXPECT_FLOAT_EQ(filler->FillAmount(), 1.0f / 3.0f);
}

// The fill stays at 1 and not 0.5, so disabling the component is enough to cut it off from the
// bus.
TEST_F(PowerPanel, ADisabledPanelHearsNothing) {
  panel->SetEnabled(false);
  bus.Fire(Signals::PowerupProgressSignal{.Progress = 0.5f});
  EXPECT_FLOAT_EQ(filler->FillAmount(), 1.0f);
}

}  // namespace
}  // namespace playtest
