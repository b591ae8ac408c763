// UI components authored in scene and template files: values by name, layout through the anchored
// position, references between elements, and values the elements refuse.
#include <gtest/gtest.h>

#include <string>

#include "SceneFiles.h"
#include "engine/assets/Template.h"
#include "engine/pointer/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SwipeGestureListener.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace platformtest {
namespace {

using engine::Vector2;
using engine::ui::ScreenRect;
namespace ui = engine::ui;

// A 1000 × 2000 screen under a canvas at scale factor 2: the canvas is 500 × 1000 layout units.
constexpr const char* kCanvas = R"({"name": "Canvas", "id": "canvas", "components": [
    {"type": "Canvas", "sortingOrder": 2, "scaleFactor": 2}, {"type": "RectTransform"}])";

// Supplies a content folder and world whose screen size is set before a scene loads, so that pixel
// rectangles can be worked out by hand.
class UiContentTest : public ::testing::Test {
 protected:
  UiContentTest() { files.t.World().Module<engine::Input>().SetScreen({.width = 1000, .height = 2000}); }

  // Neither the object nor its component is checked for null, so the name must belong to a loaded
  // object that has a RectTransform.
  ui::RectTransform& Rect(const char* name) {
    return *files.t.World().Find(name)->GetComponent<ui::RectTransform>();
  }

  SceneFiles files;
};

TEST_F(UiContentTest, UiComponentsLoadFromASceneFile) {
  // The canvas text leaves its object open, so the string that follows adds the children and then
  // closes both the object and the list. The Progressor names the id "fill" before the Image with
  // that id appears, which makes it a forward reference.
  ASSERT_TRUE(files.LoadScene(std::string("[") + kCanvas + R"(, "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
       "sizeDelta": [0, 40], "anchoredPosition": [0, 10]},
      {"type": "Progressor", "fillImage": "fill", "value": 0.75, "animateValue": true,
       "animationDuration": 0.5, "ease": "InOutSine"}],
     "children": [
      {"name": "Fill", "components": [{"type": "RectTransform"},
        {"type": "Image", "id": "fill", "imageType": "Filled", "fillMethod": "Horizontal",
         "fillAmount": 0.25, "sprite": "ui/bar", "color": "#FF000080"}]},
      {"name": "Badge", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "sizeDelta": [20, 20], "anchoredPosition": [-5, -5]},
        {"type": "Text", "text": "Level 3", "font": "Bold", "fontSize": 48, "raycastTarget": false}]}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform"},
      {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
      {"type": "View", "autoHideAfterShow": true, "autoHideAfterShowDelay": 2,
       "showAnimation": {"move": {"enabled": true, "duration": 0.3, "ease": "OutBack"},
                         "hiddenOffset": [0, -500]},
       "hideAnimation": {"fade": {"enabled": true, "delay": 0.1}, "hiddenAlpha": 0.2}},
      {"type": "Button", "interactable": false, "clickGameEvent": "Play"},
      {"type": "SwipeGestureListener", "minimumDistance": 80, "diagonals": false}]}]}])"));
  // Checked before the values, because a refused field leaves its default and is reported as an
  // error; the log then explains a mismatch further down.
  EXPECT_EQ(files.Errors(), 0) << files.ErrorText();

  auto& canvas = files.Find<ui::Canvas>();
  EXPECT_EQ(canvas.sortingOrder, 2);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
  // The bar stretches along the bottom edge, 10 units up and 40 high; the badge sits 5 units inside
  // the bar's top right corner. In pixels, twice the units.
  EXPECT_EQ(Rect("Bar").AnchoredPosition(), Vector2(0, 10));
  // In layout units the bar spans the canvas's 500 across and runs from 10 to 50 upwards, as its
  // pivot is on its lower edge. Doubled by the scale factor, that is 0 to 1000 and 20 to 100
  // pixels.
  EXPECT_EQ(Rect("Bar").GetScreenRect(), (ScreenRect{{0, 20}, {1000, 100}}));
  // The bar's top right corner is at (500, 50) units. Moving 5 in from both edges puts the badge's
  // own top right corner at (495, 45), and its size of 20 puts the opposite corner at (475, 25);
  // doubled, these are (990, 90) and (950, 50).
  EXPECT_EQ(Rect("Badge").GetScreenRect(), (ScreenRect{{950, 50}, {990, 90}}));

  auto& image = files.Find<ui::Image>();
  EXPECT_EQ(image.type, ui::ImageType::Filled);
  EXPECT_EQ(image.fillMethod, ui::FillMethod::Horizontal);
  EXPECT_EQ(image.sprite, "ui/bar");
  // The last two hex digits of the colour are its alpha: 0x80 is 128 out of 255.
  EXPECT_FLOAT_EQ(image.color.a, 128.0f / 255.0f);
  auto& bar = files.Find<ui::Progressor>();
  EXPECT_EQ(bar.fillImage.Get(), &image);
  EXPECT_FLOAT_EQ(bar.Value(), 0.75f);
  // The image was authored with a fill of 0.25, so reading 0.75 shows that the bar overwrote it.
  // No frame has run by now, so the loaded value is applied at once even though animateValue is
  // on.
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);  // the bar's value shows on its image
  EXPECT_TRUE(bar.animateValue);
  EXPECT_FLOAT_EQ(bar.animationDuration, 0.5f);
  EXPECT_EQ(bar.ease, engine::Ease::InOutSine);

  auto& text = files.Find<ui::Text>();
  EXPECT_EQ(text.text, "Level 3");
  EXPECT_EQ(text.font, "Bold");
  EXPECT_FLOAT_EQ(text.fontSize, 48.0f);
  EXPECT_FALSE(text.raycastTarget);

  auto& group = files.Find<ui::CanvasGroup>();
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_FALSE(group.blocksRaycasts);
  // The scene does not mention this field, so its default must survive while its neighbours are
  // set.
  EXPECT_TRUE(group.interactable);
  auto& view = files.Find<ui::View>();
  EXPECT_TRUE(view.autoHideAfterShow);
  EXPECT_FLOAT_EQ(view.autoHideAfterShowDelay, 2.0f);
  EXPECT_TRUE(view.showAnimation.move.enabled);
  EXPECT_FLOAT_EQ(view.showAnimation.move.duration, 0.3f);
  EXPECT_EQ(view.showAnimation.move.ease, engine::Ease::OutBack);
  EXPECT_EQ(view.showAnimation.hiddenOffset, Vector2(0, -500));
  // Only the move part of the show animation was authored. The fade part beside it keeps its
  // default, and the fade enabled on the hide animation must not leak into this one.
  EXPECT_FALSE(view.showAnimation.fade.enabled);
  EXPECT_TRUE(view.hideAnimation.fade.enabled);
  EXPECT_FLOAT_EQ(view.hideAnimation.fade.delay, 0.1f);
  EXPECT_FLOAT_EQ(view.hideAnimation.hiddenAlpha, 0.2f);
  auto& button = files.Find<ui::Button>();
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(button.clickGameEvent, "Play");
  auto& swipe = files.Find<ui::SwipeGestureListener>();
  EXPECT_FLOAT_EQ(swipe.minimumDistance, 80.0f);
  EXPECT_FALSE(swipe.diagonals);
}

// A template's UI keeps its anchored position in the rectangle of the parent it is copied under,
// and its references point into the copy.
TEST_F(UiContentTest, ACopiedUiTemplateKeepsItsLayoutAndReferences) {
  files.Write("templates/Meter.json", R"({"name": "Meter", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "sizeDelta": [100, 20], "anchoredPosition": [-10, -10]},
      {"type": "Progressor", "fillImage": "fill", "value": 0.4}],
    "children": [{"name": "Fill", "components": [{"type": "Image", "id": "fill", "imageType": "Filled"}]}]})");
  // Here the canvas has no children, so its object and the list are closed straight away.
  ASSERT_TRUE(files.LoadScene(std::string("[") + kCanvas + "}]"));
  auto meter = files.t.World().Module<engine::Assets>().Load<engine::Template>("templates/Meter");
  ASSERT_NE(meter, nullptr);
  // Counted after both loads, so errors from the scene and from the template would show up here.
  EXPECT_EQ(files.Errors(), 0) << files.ErrorText();

  // The parent is passed with the call because the anchors need a rectangle to refer to; here it
  // is the whole canvas of 500 × 1000 units.
  engine::GameObject& copy =
      engine::Instantiate(*meter, {.parent = &files.Find<ui::Canvas>().GetTransform()});
  auto& rect = *copy.GetComponent<ui::RectTransform>();
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(-10, -10));
  // The canvas's top right corner is (500, 1000) units, so the offset of -10 puts the copy's
  // corner at (490, 990). Its size of 100 × 20 makes the lower left corner (390, 970), and the
  // scale factor doubles both.
  EXPECT_EQ(rect.GetScreenRect(), (ScreenRect{{780, 1940}, {980, 1980}}));
  auto& progress = *copy.GetComponent<ui::Progressor>();
  // The image is reached through the copy's own child, so comparing addresses proves that the
  // reference leads into the copy and not back to the template.
  auto* fill = copy.GetTransform().Children().at(0)->GetGameObject().GetComponent<ui::Image>();
  EXPECT_EQ(progress.fillImage.Get(), fill);
  EXPECT_FLOAT_EQ(progress.Value(), 0.4f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
}

// Values an element refuses or cannot name are content errors at their field; the element keeps
// its default and the scene loads.
TEST_F(UiContentTest, RefusedValuesAreContentErrorsAtTheirField) {
  struct Case {
    const char* component;
    const char* pointer;
    const char* message;
  };
  // The cases cover a number out of range, an unknown enum name, an array of the wrong length and
  // an id that nothing carries. The middle column is the field's path below the component, and the
  // last is a part of the message that must be logged.
  const Case cases[] = {
      {R"({"type": "Canvas", "scaleFactor": 0})", "/scaleFactor", "expected a scale factor above 0"},
      {R"({"type": "Canvas", "scaleFactor": -2})", "/scaleFactor", "expected a scale factor above 0"},
      {R"({"type": "Image", "imageType": "Tiled"})", "/imageType", "'ImageType' (Simple, Filled)"},
      {R"({"type": "Progressor", "ease": "Custom"})", "/ease", "one of the names of 'Ease'"},
      {R"({"type": "RectTransform", "pivot": [0.5]})", "/pivot", "expected an array of 2 numbers"},
      {R"({"type": "Progressor", "fillImage": "nowhere"})", "/fillImage", "no object or component with id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // Each case gets its own folder, world and log in place of the fixture's. With a shared log
    // the errors would add up and the expected count of 1 would fail from the second case on.
    SceneFiles scene;
    ASSERT_TRUE(
        scene.LoadScene(std::string(R"([{"name": "Element", "components": [)") + c.component + "]}]"));
    EXPECT_EQ(scene.Errors(), 1) << scene.ErrorText();
    // The colon added after the field closes the path, so an error reported at something nested
    // deeper in the field would not match.
    EXPECT_TRUE(scene.Logged(std::string("/objects/0/components/0") + c.pointer + ": ")) << scene.ErrorText();
    EXPECT_TRUE(scene.Logged(c.message)) << scene.ErrorText();
    engine::GameObject& element = *scene.t.World().Find("Element");
    // A case has one authored component, so each of these blocks is skipped when the element lacks
    // its type. The Progressor cases have no default of their own checked here.
    if (auto* canvas = element.GetComponent<ui::Canvas>()) {
      EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    }
    if (auto* image = element.GetComponent<ui::Image>()) {
      EXPECT_EQ(image->type, ui::ImageType::Simple);
    }
    if (auto* rect = element.GetComponent<ui::RectTransform>()) {
      EXPECT_EQ(rect->Pivot(), Vector2(0.5f));
    }
  }
}

}  // namespace
}  // namespace platformtest
