// What the 3D passes put on screen, read back from Mesa's software renderer by regions and colours:
// a mesh where the camera projects it, fog by each mode's formula, the clear colour elsewhere, text
// outside any canvas in the world.
#include <gtest/gtest.h>

#include <memory>

#include "GlFixture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::render::FogMode;
using engine::render::Material;
using engine::render::MeshFilter;
using engine::render::MeshPrimitive;
using engine::render::MeshRenderer;
using engine::render::RenderSettings;

class SceneDrawingTest : public test::GlFixture {
 protected:
  std::shared_ptr<Material> Unlit(Color c) { return MaterialOf("Unlit", c); }
};

TEST_F(SceneDrawingTest, ARedBoxFillsTheCentreAndTheRestIsTheClearColour) {
  MakeCamera();
  auto& settings = World().Module<RenderSettings>();
  settings.fogColor = Color{0.0f, 0.0f, 1.0f, 1.0f};  // the clear colour without a sky
  Mesh(MeshPrimitive::Cube, {0, 0, 5}, Vector3(1.5f), Unlit(Color::Red()));
  const auto pixels = Draw();
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2, height_ / 2), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2 + 10, height_ / 2 - 10), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(3, 3), 0, 0, 1));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ - 3, height_ - 3), 0, 0, 1));
  EXPECT_EQ(list_.Runs().size(), 1u);
}

TEST_F(SceneDrawingTest, ALitBoxIsBrighterFacingTheLight) {
  MakeCamera();
  engine::GameObject& sun = world_.Create("Sun");
  sun.GetTransform().SetForward(Vector3(0, 0, -1));  // shining towards the camera: the face it sees is dark
  auto& light = sun.AddComponent<engine::render::Light>();
  light.shadows = false;
  auto lit = std::make_shared<Material>();
  lit->SetColor("_Color", Color::White());
  Mesh(MeshPrimitive::Cube, {0, 0, 5}, Vector3(1.5f), lit);
  World().Module<RenderSettings>().ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
  const auto away = Draw();
  sun.GetTransform().SetForward(Vector3(0, 0, 1));  // now from behind the camera onto the face it sees
  const auto facing = Draw();
  EXPECT_TRUE(test::PixelNear(away.At(width_ / 2, height_ / 2), 0.2f, 0.2f, 0.2f));
  EXPECT_TRUE(test::PixelNear(facing.At(width_ / 2, height_ / 2), 1.0f, 1.0f, 1.0f));
}

// Linear fog is described by start and end, the two exponential modes by density; a case leaves
// the values of the other kind at zero.
struct FogCase {
  const char* name;
  FogMode mode;
  float density, start, end;
  float distance;
  float visible;  // how much of the object's own colour is left
};

class FogTest : public SceneDrawingTest, public ::testing::WithParamInterface<FogCase> {};

// A white quad facing the camera at `distance`, blue fog: red measures what is left of the quad.
TEST_P(FogTest, FarGeometryTakesTheFogColourByTheModesFormula) {
  const FogCase& c = GetParam();
  MakeCamera();
  auto& s = World().Module<RenderSettings>();
  s.fog = true;
  s.fogMode = c.mode;
  s.fogColor = Color{0, 0, 1, 1};
  s.fogDensity = c.density;
  s.fogStartDistance = c.start;
  s.fogEndDistance = c.end;
  Mesh(MeshPrimitive::Quad, {0, 0, c.distance}, Vector3(c.distance * 2.0f), Unlit(Color::White()));
  const auto pixels = Draw();
  const std::uint8_t* p = pixels.At(width_ / 2, height_ / 2);
  EXPECT_TRUE(test::PixelNear(p, c.visible, c.visible, 1.0f)) << c.name;
}

// Linear fog leaves (end - distance) / (end - start), so (100 - 50) / 100 = 0.5. The exponential
// modes use density * distance: 0.02 * 50 = 1 gives e^-1 = 0.36788 whether squared or not. At 200
// the product is 4, and e^-16 is as good as zero.
INSTANTIATE_TEST_SUITE_P(
    Modes, FogTest,
    ::testing::Values(FogCase{"linear, before the start", FogMode::Linear, 0, 10, 50, 8, 1.0f},
                      FogCase{"linear, half way", FogMode::Linear, 0, 0, 100, 50, 0.5f},
                      FogCase{"linear, past the end", FogMode::Linear, 0, 0, 50, 200, 0.0f},
                      FogCase{"exponential", FogMode::Exponential, 0.02f, 0, 0, 50, 0.36788f},
                      FogCase{"exponential squared", FogMode::ExponentialSquared, 0.02f, 0, 0, 50, 0.36788f},
                      FogCase{"exponential squared, far", FogMode::ExponentialSquared, 0.02f, 0, 0, 200,
                              0.0f}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names may hold only letters, digits and underscores, so "linear, half way" becomes
      // "linear__half_way". The cast matters because isalnum is undefined for negative char
      // values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(SceneDrawingTest, TransparentMeshesBlendOverWhatIsBehind) {
  MakeCamera();
  World().Module<RenderSettings>().fogColor = Color::Black();
  Mesh(MeshPrimitive::Quad, {0, 0, 10}, Vector3(30.0f), Unlit(Color::Red()));
  auto glass = Unlit(Color{0, 0, 1, 0.5f});
  glass->transparent = true;
  Mesh(MeshPrimitive::Quad, {0, 0, 5}, Vector3(2.0f), glass);
  const auto pixels = Draw();
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2, height_ / 2), 0.5f, 0.0f, 0.5f));
  EXPECT_TRUE(test::PixelNear(pixels.At(3, 3), 1, 0, 0));
}

TEST_F(SceneDrawingTest, ASolidSkyFillsWhatNoGeometryCovers) {
  MakeCamera();
  auto sky = std::make_shared<Material>();
  sky->shader = "Sky/Solid";
  sky->SetColor("_Color", Color{0, 1, 0, 1});
  World().Module<RenderSettings>().skybox = sky;
  Mesh(MeshPrimitive::Cube, {0, 0, 5}, Vector3(1.0f), Unlit(Color::Red()));
  const auto pixels = Draw();
  EXPECT_TRUE(test::PixelNear(pixels.At(3, 3), 0, 1, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2, height_ / 2), 1, 0, 0));
}

// Lit pixels (any channel above 40) in [x0, x1) × [y0, y1).
int Lit(const engine::render::gl::ScreenPixels& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += p.At(x, y)[0] > 40 || p.At(x, y)[1] > 40 || p.At(x, y)[2] > 40;
  return n;
}

TEST_F(SceneDrawingTest, TextOutsideACanvasIsDrawnInItsObjectsPlaneAndHiddenByWhatStandsInFront) {
  MakeCamera();
  World().Module<RenderSettings>().fogColor = Color::Black();
  // A label two units wide (200 layout units), the line on its left half, one unit tall, 4 ahead.
  engine::GameObject& label = world_.Create("Label");
  label.GetTransform().SetPosition({0, 0, 4});
  auto& text = label.AddComponent<engine::ui::Text>();
  text.text = "X2";
  text.fontSize = 100;
  text.alignment = engine::ui::TextAnchor::MiddleLeft;
  engine::ui::RectTransform::Require(label).SetSizeDelta({200, 100});
  const auto pixels = Draw();
  const int cx = width_ / 2, cy = height_ / 2;
  // Read from the camera, left to right: the glyphs lie left of the centre, none right of it, and
  // none far above or below the line.
  EXPECT_GT(Lit(pixels, 0, cy - 40, cx, cy + 40), 400);
  EXPECT_EQ(Lit(pixels, cx + 4, 0, width_, height_), 0);
  EXPECT_EQ(Lit(pixels, 0, cy + 60, width_, height_), 0);
  EXPECT_EQ(Lit(pixels, 0, 0, width_, cy - 60), 0);
  // A dark box between the camera and the label hides it.
  Mesh(MeshPrimitive::Cube, {0, 0, 2}, Vector3(3.0f, 3.0f, 0.2f), Unlit(Color{0.1f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(Lit(Draw(), 0, 0, width_, height_), 0);
}

}  // namespace
