// The UI dump: every active element of every canvas with its path, pixel rect, kind, text and
// alpha (colour times canvas groups); inactive objects, disabled graphics and bare rectangles are
// left out; canvases in sorting order.
#include "engine/ui/UiDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

namespace {

class UiDumpTest : public test::UiFixture {};

TEST_F(UiDumpTest, ListsTheActiveElementsWithTheirPixelRectsKindsTextsAndAlpha) {
  canvas.sortingOrder = 5;
  auto& panel = Element("Panel", {0, 0}, {200, 100});  // a bare rectangle: not an element itself
  engine::ui::Image& back = ImageElement("Back", {0, 0}, {200, 100}, &panel.GetTransform());
  back.color = {0.1f, 0.2f, 0.3f, 0.5f};
  panel.GetGameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
  auto& label = Element("Label", {10, 20}, {100, 40}, &panel.GetTransform()).GetGameObject();
  label.AddComponent<engine::ui::Text>().text = "LEVEL 3";
  auto& button = ImageElement("Play", {0, -300}, {300, 80}).GetGameObject();
  button.AddComponent<engine::ui::Button>();
  ImageElement("Gone", {0, 300}, {50, 50}).GetGameObject().SetActive(false);
  ImageElement("Off", {0, 400}, {50, 50}).SetEnabled(false);
  // A second canvas below the first in sorting order comes first.
  auto& under = t.Create("Under").AddComponent<engine::ui::Canvas>();
  under.sortingOrder = 1;
  engine::GameObject& badge = t.Create("Badge", &under.GetTransform());
  auto& badgeRect = engine::ui::RectTransform::Require(badge);
  badgeRect.SetSizeDelta({10, 10});
  badge.AddComponent<engine::ui::Image>();
  t.Frame();

  const auto elements = engine::ui::CollectUiElements(t.World());
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0].path, "Under/Badge");
  EXPECT_EQ(elements[0].canvas, "Under");
  EXPECT_EQ(elements[1].path, "Canvas/Panel/Back");
  EXPECT_EQ(elements[1].kind, "image");
  EXPECT_FLOAT_EQ(elements[1].alpha, 0.25f);                   // colour 0.5 under a group of 0.5
  EXPECT_EQ(elements[1].rect.min, engine::Vector2(300, 900));  // 200 x 100 units at scale 2
  EXPECT_EQ(elements[1].rect.max, engine::Vector2(700, 1100));
  EXPECT_EQ(elements[2].kind, "text");
  EXPECT_EQ(elements[2].text, "LEVEL 3");
  EXPECT_EQ(elements[2].rect.min, engine::Vector2(420, 1000));
  EXPECT_EQ(elements[3].path, "Canvas/Play");
  EXPECT_EQ(elements[3].kind, "button");

  test::TempFolder folder;
  std::string error;
  ASSERT_TRUE(engine::ui::WriteUiDump(t.World(), folder.Path() / "ui.json", error)) << error;
  std::ifstream in(folder.Path() / "ui.json");
  const auto doc = nlohmann::json::parse(in);
  EXPECT_EQ(doc["screen"]["width"], 1000);
  EXPECT_EQ(doc["screen"]["height"], 2000);
  ASSERT_EQ(doc["elements"].size(), 4u);
  const auto& text = doc["elements"][2];
  EXPECT_EQ(text["path"], "Canvas/Panel/Label");
  EXPECT_EQ(text["text"], "LEVEL 3");
  EXPECT_EQ(text["rect"]["w"], 200.0);
  EXPECT_EQ(text["rect"]["h"], 80.0);
  EXPECT_FALSE(doc["elements"][1].contains("text"));  // an image has none
  EXPECT_FALSE(engine::ui::WriteUiDump(t.World(), folder.Path() / "no" / "such" / "ui.json", error));
  EXPECT_NE(error.find("ui.json"), std::string::npos);
}

}  // namespace
