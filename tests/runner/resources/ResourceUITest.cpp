/*
 * Checks how resource amounts reach the screen: the text format, the widget that shows an icon
 * with an amount, and a visualizer that subscribes to a holder's update event. The visualizer test
 * follows the listener count through enabling, disabling and destruction in either order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ResourceScene.h"
#include "runner/resources/Demo_ResourceVisualizer.h"
#include "runner/resources/ResourceUI.h"

namespace resources_test {
namespace {

using Qorvex::Runner::Demo_ResourceVisualizer;
using Qorvex::Runner::PlayerResourceBase;
using Qorvex::Runner::ResourceUI;

// 0.25 is 2.5 tenths and goes to 3, shown as "0.3". 0.35f and 99.95f are stored slightly below
// their decimal form and still round up, so rounding must not work on the exact binary value.
// Negative amounts that round to zero lose their sign.
TEST(ResourceUITest, AmountsShowWithOneDecimalRoundedHalfAwayFromZero) {
  const struct {
    float amount;
    const char* shown;
  } cases[] = {
      {2.0f, "2.0"},
      {2.1f, "2.1"},
      {0.25f, "0.3"},
      {0.35f, "0.4"},
      {-0.25f, "-0.3"},
      {-1.5f, "-1.5"},
      {0.05f, "0.1"},
      {0.04f, "0.0"},
      {-0.04f, "0.0"},
      {0.0f, "0.0"},
      {-0.0f, "0.0"},
      {9.96f, "10.0"},
      {99.95f, "100.0"},
      {1e-7f, "0.0"},
      {1234567.0f, "1234567.0"},
      {1e20f, "100000000000000000000.0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResourceUI::FormatAmount(c.amount), c.shown) << c.amount;
}

TEST(ResourceUITest, LoadUIShowsTheIconAndTheAmount) {
  test::TestWorld t;
  auto glove = std::make_shared<ResourceData>();
  glove->preview = "icons/glove";
  auto& ui = t.Create("Counter").AddComponent<ResourceUI>();
  ui.LoadUI(glove, 3.0f);  // no parts yet: nothing to show on
  auto& icon = t.Create("Icon", &ui.GetTransform()).AddComponent<engine::ui::Image>();
  auto& label = t.Create("Label", &ui.GetTransform()).AddComponent<engine::ui::Text>();
  ui.image = icon;
  ui.value = label;

  // 1.25 is 12.5 tenths, which rounds away from zero to 13.
  ui.LoadUI(glove, 1.25f);
  EXPECT_EQ(icon.sprite, "icons/glove");
  EXPECT_EQ(label.text, "1.3");
}

TEST(DemoResourceVisualizerTest, ListensToItsHolderOnlyWhileEnabled) {
  test::TestWorld t;
  auto& holder = t.Create("Character").AddComponent<PlayerResourceBase>();
  engine::GameObject& panel = t.Create("Panel");
  // Inactive while the component is added, so the holder is assigned before the first enable
  // subscribes to it.
  panel.SetActive(false);
  auto& visualizer = panel.AddComponent<Demo_ResourceVisualizer>();
  visualizer.playerResource = holder;

  panel.SetActive(true);
  EXPECT_EQ(holder.OnResourceUpdated.Count(), 1u);
  visualizer.SetEnabled(false);
  EXPECT_EQ(holder.OnResourceUpdated.Count(), 0u);
  visualizer.SetEnabled(true);
  t.World().DestroyImmediate(panel);  // destroying it disables it: nothing is left pointing at it
  EXPECT_EQ(holder.OnResourceUpdated.Count(), 0u);

  // The holder going first is fine too.
  auto& second = t.Create("Panel2").AddComponent<Demo_ResourceVisualizer>();
  // This panel was already active when the component was added, so the holder arrives too late for
  // that enable; switching off and on subscribes it.
  second.playerResource = holder;
  second.SetEnabled(false);
  second.SetEnabled(true);
  t.World().DestroyImmediate(holder.GetGameObject());
  // Disabling must cope with a holder that no longer exists.
  second.SetEnabled(false);
}

}  // namespace
}  // namespace resources_test
