// UI drawing read back from the screen: filled images cover the share of their rectangle that
// their kind says, text puts glyph pixels inside its rectangle only and grows with its panel's
// scale, canvas groups fade; images
// on the shared page keep their edges (nine-slice borders, no neighbour bleeding in) and a HUD of
// them is one draw call.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "GlFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::RectTransform;

// Each test draws elements on one canvas and checks the pixels that Draw() reads back.
class UiDrawingTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip in the base SetUp returns from that function only, so this one must stop by itself
    // before it uses the world.
    if (IsSkipped()) return;
    World().Module<engine::render::RenderSettings>().fogColor = Color::Black();  // the clear colour
    canvas_ = &world_.Create("Canvas");
    canvas_->AddComponent<engine::ui::Canvas>();
  }
  // An element whose rectangle is [min, max] in screen pixels (the canvas has scale 1).
  engine::GameObject& Element(Vector2 min, Vector2 max) {
    engine::GameObject& go = world_.Create("Element", &canvas_->GetTransform());
    RectTransform& rect = RectTransform::Require(go);
    // With both anchors at the parent's (0, 0) the size delta is the full size, and with the pivot
    // at zero the anchored position is the min corner: {30, 120} to {170, 170} gives 140 × 50 at
    // (30, 120).
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rect.SetPivot(Vector2(0.0f));
    rect.SetSizeDelta(max - min);
    rect.SetAnchoredPosition(min);
    return go;
  }
  // Pixels in [x0, x1) × [y0, y1) that are not black.
  static int Lit(const engine::render::gl::ScreenPixels& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* q = p.At(x, y);
        // The comparison adds 1 or 0, so a pixel counts once however many channels pass; faint
        // edges of 40 or less in every channel count as black.
        n += (q[0] > 40 || q[1] > 40 || q[2] > 40);
      }
    return n;
  }
  engine::GameObject* canvas_ = nullptr;
};

struct FillCase {
  const char* name;
  FillMethod method;
  float amount;
  // Two probe points in the rectangle's unit square: one that must be filled, one that must not.
  Vector2 filled, empty;
};

class FillTest : public UiDrawingTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, AFilledImageCoversItsShareOfTheRect) {
  const FillCase& c = GetParam();
  const Vector2 lo{40, 60}, hi{160, 180};
  auto& image = Element(lo, hi).AddComponent<Image>();
  image.color = Color::Green();
  image.type = ImageType::Filled;
  image.fillMethod = c.method;
  image.SetFillAmount(c.amount);
  const auto pixels = Draw();
  const auto at = [&](Vector2 unit) {
    // Maps the unit square onto the rectangle: (0.25, 0.5) becomes pixel (70, 120) and (0.75, 0.5)
    // becomes (130, 120), both 30 pixels from the edge of a half fill at x = 100.
    const Vector2 p = lo + (hi - lo) * unit;
    return pixels.At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(test::PixelNear(at(c.filled), 0, 1, 0)) << c.name;
  EXPECT_TRUE(test::PixelNear(at(c.empty), 0, 0, 0)) << c.name;
  if (c.method == FillMethod::Horizontal) {
    // Half the rectangle's area, give or take the edge rows.
    const int area = Lit(pixels, 0, 0, width_, height_);
    // Half of 120 × 120 is 7200; 240 allows for two columns of 120 pixels.
    EXPECT_NEAR(area, 0.5 * 120 * 120, 240);
  }
}

// The radial probes pin both the start and the direction of the sweep: a half must cover the side
// with the larger x, and a quarter only the part of that side with the larger y.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FillTest,
    ::testing::Values(
        FillCase{"horizontal", FillMethod::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"vertical", FillMethod::Vertical, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        FillCase{"radial from the top, half", FillMethod::Radial360, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        FillCase{"radial, a quarter", FillMethod::Radial360, 0.25f, {0.75f, 0.75f}, {0.75f, 0.25f}}));

TEST_F(UiDrawingTest, TextDrawsGlyphPixelsInsideItsRectAndNoneOutside) {
  auto& text = Element({30, 120}, {170, 170}).AddComponent<engine::ui::Text>();
  text.text = "Hello";
  text.fontSize = 32;
  text.color = Color::White();
  const auto pixels = Draw();
  const int inside = Lit(pixels, 30, 120, 170, 170);
  const int everywhere = Lit(pixels, 0, 0, width_, height_);
  EXPECT_GT(inside, 200);
  // Equal counts mean that no pixel is lit outside the rectangle, since the text is all there is
  // to draw.
  EXPECT_EQ(everywhere, inside);
}

TEST_F(UiDrawingTest, TextAlignmentPlacesTheLineInItsRect) {
  auto& text = Element({10, 100}, {190, 160}).AddComponent<engine::ui::Text>();
  text.text = "Hi";
  text.fontSize = 28;
  text.alignment = engine::ui::TextAnchor::MiddleLeft;
  const auto left = Draw();
  // Changed on the same component between two draws, so the second draw must place the line anew.
  // The checks look at the first and last 60 of the rectangle's 180 columns.
  text.alignment = engine::ui::TextAnchor::MiddleRight;
  const auto right = Draw();
  EXPECT_GT(Lit(left, 10, 100, 70, 160), 50);
  EXPECT_EQ(Lit(left, 130, 100, 190, 160), 0);
  EXPECT_GT(Lit(right, 130, 100, 190, 160), 50);
  EXPECT_EQ(Lit(right, 10, 100, 70, 160), 0);
}

// Rows [first, last] that hold a lit pixel, or {-1, -1}.
std::pair<int, int> LitRows(const engine::render::gl::ScreenPixels& p, int width, int height) {
  std::pair<int, int> rows{-1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* q = p.At(x, y);
      if (q[0] > 40 || q[1] > 40 || q[2] > 40) {
        if (rows.first < 0) rows.first = y;
        rows.second = y;
        break;
      }
    }
  return rows;
}

TEST_F(UiDrawingTest, TextGrowsAndShrinksWithItsPanelsScale) {
  // A panel that pops from nothing to its size: its text's line is as tall as the scale says.
  engine::GameObject& panel = Element({20, 60}, {100, 140});
  engine::GameObject& label = world_.Create("Label", &panel.GetTransform());
  RectTransform& rect = RectTransform::Require(label);
  rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
  rect.SetSizeDelta(Vector2(0.0f));
  auto& text = label.AddComponent<engine::ui::Text>();
  text.text = "HI";
  text.fontSize = 24;
  text.color = Color::White();
  text.alignment = engine::ui::TextAnchor::MiddleCenter;
  const auto full = LitRows(Draw(), width_, height_);
  const int tall = full.second - full.first + 1;
  ASSERT_GT(tall, 10);
  for (float s : {0.5f, 2.0f}) {
    panel.GetTransform().SetLocalScale(engine::Vector3(s, s, 1.0f));
    const auto rows = LitRows(Draw(), width_, height_);
    const float ratio = static_cast<float>(rows.second - rows.first + 1) / static_cast<float>(tall);
    EXPECT_NEAR(ratio, s, 0.25f * s) << "scale " << s;
  }
  panel.GetTransform().SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(LitRows(Draw(), width_, height_).first, -1) << "a panel of no size shows no text";
}

TEST_F(UiDrawingTest, ACanvasGroupsAlphaFadesWhatIsBelowIt) {
  engine::GameObject& panel = Element({20, 20}, {180, 180});
  panel.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
  engine::GameObject& child = world_.Create("Child", &panel.GetTransform());
  RectTransform& rect = RectTransform::Require(child);
  // Anchors from 0 to 1 with no size delta stretch the child over the whole panel, so the probe at
  // (100, 100) hits its centre. White at alpha 0.5 over black reads as 0.5 grey.
  rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
  rect.SetSizeDelta(Vector2(0.0f));
  rect.SetAnchoredPosition(Vector2(0.0f));
  child.AddComponent<Image>().color = Color::White();
  const auto pixels = Draw();
  EXPECT_TRUE(test::PixelNear(pixels.At(100, 100), 0.5f, 0.5f, 0.5f));
}

// Red and green overlap from 60 to 120, where the later green must win at (80, 80); (40, 40) is in
// red alone. The blue square spans 90 to 120, so (100, 100) lies in all three and goes to the
// canvas with sorting order 5 over the one with 1.
TEST_F(UiDrawingTest, LaterElementsAndHigherCanvasesDrawOnTop) {
  Element({20, 20}, {120, 120}).AddComponent<Image>().color = Color::Red();
  Element({60, 60}, {160, 160}).AddComponent<Image>().color = Color::Green();
  engine::GameObject& top = world_.Create("Top canvas");
  top.AddComponent<engine::ui::Canvas>().sortingOrder = 5;
  canvas_->GetComponent<engine::ui::Canvas>()->sortingOrder = 1;
  engine::GameObject& blue = world_.Create("Blue", &top.GetTransform());
  RectTransform& rect = RectTransform::Require(blue);
  rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
  rect.SetPivot(Vector2(0.0f));
  rect.SetSizeDelta({30, 30});
  rect.SetAnchoredPosition({90, 90});
  blue.AddComponent<Image>().color = Color::Blue();
  const auto pixels = Draw();
  EXPECT_TRUE(test::PixelNear(pixels.At(40, 40), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(80, 80), 0, 1, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(100, 100), 0, 0, 1));
}

// A content folder of two UI images: "ui/blue.png" (16 × 16, solid blue) and "ui/frame.png"
// (32 × 32: an 8-texel red border round a green middle). On the page they sit side by side.
class UiAtlasDrawingTest : public UiDrawingTest {
 protected:
  void SetUp() override {
    UiDrawingTest::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(folder_ / "ui");
    WriteImage("ui/blue.png", 16, [](int, int) { return Color::Blue(); });
    WriteImage("ui/frame.png", 32, [](int x, int y) {
      const bool border = x < 8 || y < 8 || x >= 24 || y >= 24;
      return border ? Color::Red() : Color::Green();
    });
    World().Module<engine::Assets>().Root().SetFolder(folder_);
  }
  void TearDown() override {
    UiDrawingTest::TearDown();
    std::filesystem::remove_all(folder_);
  }
  template <class F>
  void WriteImage(const char* path, int side, F colour) {
    engine::render::gl::ScreenPixels image{side, side, {}};
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const Color c = colour(x, y);
        for (float channel : {c.r, c.g, c.b, 1.0f})
          image.rgba.push_back(static_cast<std::uint8_t>(channel * 255));
      }
    std::string error;
    ASSERT_TRUE(engine::render::gl::WritePng(folder_ / path, image, error)) << error;
  }
  Image& Sprite(Vector2 min, Vector2 max, const char* sprite) {
    auto& image = Element(min, max).AddComponent<Image>();
    image.sprite = sprite;
    return image;
  }
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("farebolt-ui-atlas-" + std::to_string(::getpid()));
};

TEST_F(UiAtlasDrawingTest, ImagesOnThePageKeepTheirEdgesAndNineSliceBorders) {
  auto& frame = Sprite({20, 20}, {180, 180}, "ui/frame.png");
  frame.sliceBorder = 16;  // pixels on screen, showing the outer quarter of the image
  frame.sliceUv = 0.25f;
  Sprite({20, 200}, {60, 240}, "ui/blue.png");
  const auto pixels = Draw();
  ASSERT_EQ(builder_->Atlas().Packed(), 2);
  struct Probe {
    int x, y;
    float r, g, b;
  };
  // The outermost pixels of each image show its own edge: the blue image lies left of the frame on
  // the page, so without padding the frame's left edge would turn purple and the blue one's right
  // edge reddish. The border is 16 pixels wide whatever the panel's size, the middle stretches.
  for (const Probe& p :
       {Probe{20, 100, 1, 0, 0}, Probe{179, 100, 1, 0, 0}, Probe{100, 20, 1, 0, 0}, Probe{100, 179, 1, 0, 0},
        Probe{20, 20, 1, 0, 0}, Probe{33, 100, 1, 0, 0}, Probe{40, 100, 0, 1, 0}, Probe{100, 100, 0, 1, 0},
        Probe{160, 100, 0, 1, 0}, Probe{20, 220, 0, 0, 1}, Probe{59, 220, 0, 0, 1}, Probe{40, 200, 0, 0, 1},
        Probe{40, 239, 0, 0, 1}})
    EXPECT_TRUE(test::PixelNear(pixels.At(p.x, p.y), p.r, p.g, p.b, 24)) << "at " << p.x << ", " << p.y;
}

TEST_F(UiAtlasDrawingTest, AHudOfPanelsIconsRectanglesAndTextIsOneDrawCall) {
  auto& panel = Sprite({10, 10}, {190, 120}, "ui/frame.png");
  panel.sliceBorder = 12;
  panel.sliceUv = 0.25f;
  Sprite({20, 130}, {50, 160}, "ui/blue.png");
  Element({60, 130}, {120, 160}).AddComponent<Image>().color = Color::White();
  auto& text = Element({20, 170}, {180, 220}).AddComponent<engine::ui::Text>();
  text.text = "x5";
  Sprite({130, 130}, {160, 160}, "ui/frame.png");
  const auto pixels = Draw();
  const auto ui = static_cast<std::size_t>(engine::render::RenderPass::Ui);
  EXPECT_EQ(list_.DrawCalls()[ui], 1);
  EXPECT_EQ(renderer_->Stats().drawCalls[ui], 1);
  EXPECT_TRUE(test::PixelNear(pixels.At(35, 145), 0, 0, 1));
  EXPECT_TRUE(test::PixelNear(pixels.At(90, 145), 1, 1, 1));
  EXPECT_GT(Lit(pixels, 20, 170, 180, 220), 100);
}

TEST_F(UiAtlasDrawingTest, AnImageTooBigForThePageOrAskedForAfterItsUploadKeepsItsOwnTexture) {
  WriteImage("big.png", engine::render::UiAtlas::kMaxSide + 1, [](int, int) { return Color::Green(); });
  Sprite({20, 20}, {60, 60}, "ui/blue.png");
  Sprite({80, 20}, {120, 60}, "big.png");
  const auto first = Draw();
  EXPECT_EQ(list_.DrawCalls()[static_cast<std::size_t>(engine::render::RenderPass::Ui)], 2);
  EXPECT_TRUE(test::PixelNear(first.At(40, 40), 0, 0, 1));
  EXPECT_TRUE(test::PixelNear(first.At(100, 40), 0, 1, 0));
  // The page's pixels are gone once uploaded: a small image outside the packed folders, first
  // drawn now, gets a texture of its own and still shows.
  WriteImage("late.png", 8, [](int, int) { return Color::Red(); });
  Sprite({140, 20}, {180, 60}, "late.png");
  const auto later = Draw();
  EXPECT_EQ(builder_->Atlas().Packed(), 2);
  EXPECT_TRUE(test::PixelNear(later.At(160, 40), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(later.At(40, 40), 0, 0, 1));
}

}  // namespace
