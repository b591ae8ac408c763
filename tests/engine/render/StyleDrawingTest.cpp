// The shading styles as they come out of Mesa's software renderer, by regions and colours: toon
// bands give few shades on a lit sphere, its unlit side takes the shadow colour, a rim light lifts
// the edges, an outline rings the silhouette, shadows have a soft edge, model vertex colours are
// drawn, culling keeps a box that only pokes into the view, and the backend's draw calls agree
// with the draw list's, pass by pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "GlFixture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::render::Material;
using engine::render::MeshFilter;
using engine::render::MeshPrimitive;
using engine::render::MeshRenderer;
using engine::render::RenderPass;
using engine::render::RenderSettings;

constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

class StyleDrawingTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    MakeCamera();
    auto& settings = World().Module<RenderSettings>();
    settings.fogColor = kBackground;
    settings.ambientLight = Color{0.2f, 0.2f, 0.2f, 1.0f};
  }
  engine::render::Light& Sun(Vector3 travel, bool shadows = false) {
    engine::GameObject& sun = world_.Create("Sun");
    sun.GetTransform().SetForward(glm::normalize(travel));
    auto& light = sun.AddComponent<engine::render::Light>();
    light.shadows = shadows;
    return light;
  }
  std::shared_ptr<Material> Lit(const char* shader, Color c = Color::White()) {
    return MaterialOf(shader, c);
  }
  static bool IsBackground(const std::uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] > 247; }

  // Shades (by red) inside the central square of the screen that are not the background; the
  // number of shades covering at least `share` of those pixels, and the share of pixels they cover.
  struct Shades {
    int major = 0;
    float covered = 0.0f;
  };
  Shades CountShades(const engine::render::gl::ScreenPixels& pixels, float share) const {
    std::map<int, int> counts;
    int total = 0;
    for (int y = height_ / 2 - 60; y < height_ / 2 + 60; ++y)
      for (int x = width_ / 2 - 60; x < width_ / 2 + 60; ++x) {
        const std::uint8_t* p = pixels.At(x, y);
        if (IsBackground(p)) continue;
        ++counts[p[0]];
        ++total;
      }
    Shades s;
    int inMajor = 0;
    for (const auto& [shade, n] : counts)
      if (n >= share * static_cast<float>(total)) {
        ++s.major;
        inMajor += n;
      }
    s.covered = total ? static_cast<float>(inMajor) / static_cast<float>(total) : 0.0f;
    return s;
  }
};

TEST_F(StyleDrawingTest, ToonBandsGiveALitSphereFewShadesWhereStandardGivesAGradient) {
  Sun({1, -0.5f, 1});  // from the upper left, behind the camera
  auto toon = Lit("Toon");
  toon->SetFloat("_Bands", 3);
  engine::GameObject& sphere = Mesh(MeshPrimitive::Sphere, {0, 0, 5}, Vector3(2.8f), toon);
  const Shades banded = CountShades(Draw(), 0.02f);
  sphere.GetComponent<MeshRenderer>()->materials = {Lit("Standard")};
  const Shades smooth = CountShades(Draw(), 0.02f);
  // Three steps of light over the ambient floor: at most four shades, covering nearly everything.
  EXPECT_LE(banded.major, 4);
  EXPECT_GE(banded.major, 2);
  EXPECT_GT(banded.covered, 0.9f);
  EXPECT_LT(smooth.covered, 0.5f);
}

TEST_F(StyleDrawingTest, TheUnlitSideOfAToonSphereTakesTheShadowColourNotBlack) {
  Sun({0, 0, -1});  // towards the camera: the side it sees is unlit
  auto toon = Lit("Toon", Color{1.0f, 0.8f, 0.6f, 1.0f});
  toon->SetColor("_ShadowColor", Color{0.3f, 0.25f, 0.6f, 1.0f});
  Mesh(MeshPrimitive::Sphere, {0, 0, 5}, Vector3(2.8f), toon);
  const auto pixels = Draw();
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2, height_ / 2), 0.3f, 0.2f, 0.36f));
}

TEST_F(StyleDrawingTest, ARimLightBrightensTheEdgeAndLeavesTheMiddle) {
  Sun({0, 0, -1});
  auto plain = Lit("Toon", Color{0.5f, 0.5f, 0.5f, 1.0f});
  auto rimmed = std::make_shared<Material>(*plain);
  rimmed->SetColor("_RimColor", Color{0.6f, 0.6f, 0.6f, 1.0f});
  engine::GameObject& sphere = Mesh(MeshPrimitive::Sphere, {0, 0, 5}, Vector3(2.8f), plain);
  const auto before = Draw();
  sphere.GetComponent<MeshRenderer>()->materials = {rimmed};
  const auto after = Draw();
  // The sphere's edge sits about 62 pixels from the centre; 4 pixels inside it is rim.
  int edge = 0;
  while (edge < width_ / 2 && !IsBackground(before.At(width_ / 2 + edge, height_ / 2))) ++edge;
  ASSERT_GT(edge, 20);
  const int x = width_ / 2 + edge - 4;
  EXPECT_GT(after.At(x, height_ / 2)[0], before.At(x, height_ / 2)[0] + 60);
  EXPECT_NEAR(after.At(width_ / 2, height_ / 2)[0], before.At(width_ / 2, height_ / 2)[0], 3);
}

TEST_F(StyleDrawingTest, AnOutlineDrawsADarkRingAroundTheSilhouette) {
  Sun({0, -0.3f, 1});
  auto body = Lit("Toon", Color{1.0f, 0.6f, 0.2f, 1.0f});
  auto outlined = std::make_shared<Material>(*body);
  outlined->SetFloat("_Outline", 0.08f);
  outlined->SetColor("_OutlineColor", Color{0.05f, 0.05f, 0.05f, 1.0f});
  engine::GameObject& character = Mesh(MeshPrimitive::Capsule, {0, 0, 6}, Vector3(1.2f), body);
  const auto plain = Draw();
  character.GetComponent<MeshRenderer>()->materials = {outlined};
  const auto ringed = Draw();
  // Walk out from the centre left, right and up: where the plain capsule ends, the outlined one
  // shows a dark band a few pixels wide before the background.
  struct Ray {
    int dx, dy;
  };
  for (const Ray r : {Ray{1, 0}, Ray{-1, 0}, Ray{0, 1}}) {
    SCOPED_TRACE(r.dx * 10 + r.dy);
    int step = 0;
    while (step < 140 && !IsBackground(plain.At(width_ / 2 + r.dx * step, height_ / 2 + r.dy * step))) ++step;
    ASSERT_LT(step, 140);
    const std::uint8_t* p = ringed.At(width_ / 2 + r.dx * (step + 1), height_ / 2 + r.dy * (step + 1));
    EXPECT_TRUE(test::PixelNear(p, 0.05f, 0.05f, 0.05f, 12));
    // Inside, the body is unchanged.
    const std::uint8_t* in = ringed.At(width_ / 2 + r.dx * (step / 2), height_ / 2 + r.dy * (step / 2));
    const std::uint8_t* was = plain.At(width_ / 2 + r.dx * (step / 2), height_ / 2 + r.dy * (step / 2));
    EXPECT_TRUE(test::PixelNear(in, was[0] / 255.0f, was[1] / 255.0f, was[2] / 255.0f, 3));
  }
}

TEST_F(StyleDrawingTest, AnOutlineRunsRoundTheWholeSilhouetteAndNotBetweenParts) {
  // Two parts of one outlined body: a small ball in front of a big one. The outline rings the pair,
  // never the small part where it lies over the big one (a seam across a character).
  Sun({0, 0, 1});
  auto part = Lit("Toon", Color{1.0f, 0.6f, 0.2f, 1.0f});
  part->SetFloat("_Outline", 0.08f);
  part->SetColor("_OutlineColor", Color{0.05f, 0.05f, 0.05f, 1.0f});
  Mesh(MeshPrimitive::Sphere, {0, 0, 6}, Vector3(2.4f), part);
  Mesh(MeshPrimitive::Sphere, {0, 0, 4.6f}, Vector3(0.8f), part);
  const auto pixels = Draw();
  const int cx = width_ / 2, cy = height_ / 2;
  for (const int dir : {1, -1}) {
    SCOPED_TRACE(dir);
    // Out from the centre: the first pixel in the outline's colour is the ring.
    int step = 0;
    while (step < 140 && !IsBackground(pixels.At(cx + dir * step, cy)) &&
           !test::PixelNear(pixels.At(cx + dir * step, cy), 0.05f, 0.05f, 0.05f, 12))
      ++step;
    EXPECT_TRUE(test::PixelNear(pixels.At(cx + dir * step, cy), 0.05f, 0.05f, 0.05f, 12));
    // At the big part's edge, about 55 pixels out, not at the small one's (about 25).
    EXPECT_GT(step, 40) << "the small part has a ring of its own";
  }
}

TEST_F(StyleDrawingTest, AShadowOnTheFloorHasASoftEdge) {
  // Looking straight down on a floating cube; the light leans to +x, so the shadow falls to the
  // right of the cube.
  engine::Transform& cam = world_.World().Find("Camera")->GetTransform();
  cam.SetPosition({0, 10, 0});
  cam.SetForward(glm::normalize(Vector3(0, -1, 0.02f)));
  Sun({0.8f, -1.0f, 0.0f}, true).shadowStrength = 1.0f;
  Mesh(MeshPrimitive::Cube, {0, -0.05f, 0}, Vector3(40, 0.1f, 40),
       Lit("Standard", Color{0.7f, 0.7f, 0.7f, 1}));
  Mesh(MeshPrimitive::Cube, {0, 1.5f, 0}, Vector3(1.5f), Lit("Standard", Color{0.7f, 0.7f, 0.7f, 1}));
  const auto pixels = Draw();
  // Along the middle row from the right edge inwards: floor in light, then the shadow; between
  // them a few pixels that are neither.
  std::vector<int> row;
  for (int x = 0; x < width_; ++x) row.push_back(pixels.At(x, height_ / 2)[0]);
  const int floorLit = row.back();
  const int darkest = *std::min_element(row.begin(), row.end());
  ASSERT_LT(darkest, floorLit - 80) << "no shadow on the floor";
  int lastLit = width_, firstDark = width_;
  for (int x = width_ - 1; x >= 0 && firstDark == width_; --x) {
    const int v = row[static_cast<std::size_t>(x)];
    if (v >= floorLit - 3) lastLit = x;
    if (v <= darkest + 3) firstDark = x;
  }
  ASSERT_LT(firstDark, width_);
  EXPECT_GE(lastLit - firstDark - 1, 2) << "lit from " << lastLit << ", dark from " << firstDark;
}

TEST_F(StyleDrawingTest, AModelsVertexColoursAreDrawn) {
  test::TempFolder folder;
  // Two triangles facing the camera, the left one red, the right one green by vertex colour.
  std::ofstream(folder / "Quad.gltf") << R"({
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}}]}],
    "buffers": [{"byteLength": 96, "uri": "data:application/octet-stream;base64,AAAAvwAAAL8AAAAACtejvAAAAAAAAAAAAAAAvwAAAD8AAAAAAAAAPwAAAL8AAAAAAAAAPwAAAD8AAAAACtejPAAAAAAAAAAA/wAA//8AAP//AAD/AP8A/wD/AP8A/wD/"}],
    "bufferViews": [{"buffer": 0, "byteLength": 72}, {"buffer": 0, "byteOffset": 72, "byteLength": 24}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3",
                   "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]},
                  {"bufferView": 1, "componentType": 5121, "normalized": true, "count": 6, "type": "VEC4"}]
  })";
  World().Module<engine::Assets>().Root().SetFolder(folder.Path());
  auto unlit = Lit("Unlit");
  engine::GameObject& go = world_.Create("Model");
  go.GetTransform().SetPosition({0, 0, 2});
  go.AddComponent<MeshFilter>().model = "Quad.gltf";
  go.AddComponent<MeshRenderer>().materials = {unlit};
  const auto pixels = Draw();
  // z is mirrored into our space, so the model's left (x < 0) is still on the screen's left.
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2 - 30, height_ / 2), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2 + 30, height_ / 2), 0, 1, 0));
}

TEST_F(StyleDrawingTest, MergedSmallMeshesDrawInPlaceInTheirOwnColours) {
  Sun({0, 0, 1});
  Mesh(MeshPrimitive::Cube, {-0.8f, 0, 5}, Vector3(1), Lit("Unlit", Color::Red()));
  Mesh(MeshPrimitive::Sphere, {0.8f, 0, 5}, Vector3(1), Lit("Unlit", Color::Green()));
  Mesh(MeshPrimitive::Capsule, {0, 1.2f, 5}, Vector3(0.4f), Lit("Unlit", Color{1, 1, 0, 1}));
  const auto pixels = Draw();
  ASSERT_EQ(list_.MergedBatches().size(), 1u);
  // 200 × 300 pixels, the faces 4.5 units away: about 58 pixels a unit.
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2 - 42, height_ / 2), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2 + 42, height_ / 2), 0, 1, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2, height_ / 2 + 62), 1, 1, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2, height_ / 2), 0, 0, 1));  // between them
  EXPECT_EQ(renderer_->Stats().drawCalls[static_cast<std::size_t>(RenderPass::Opaque)], 1);
}

TEST_F(StyleDrawingTest, CullingKeepsABoxThatOnlyPokesIntoTheView) {
  // A long box whose centre is far outside the view to the right; its left end reaches the middle.
  Mesh(MeshPrimitive::Cube, {20.5f, 0, 10}, Vector3(40, 1, 1), Lit("Unlit", Color::Red()));
  Mesh(MeshPrimitive::Cube, {0, 0, -10}, Vector3(1), Lit("Unlit", Color::Green()));  // behind: culled
  const auto pixels = Draw();
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2 + 20, height_ / 2), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(pixels.At(width_ / 2 - 20, height_ / 2), 0, 0, 1));
  EXPECT_EQ(list_.Meshes().size(), 1u);
  EXPECT_EQ(list_.Culled(), 1);
}

TEST_F(StyleDrawingTest, TheBackendIssuesTheDrawCallsTheDrawListCounts) {
  Sun({0.3f, -1, 0.5f}, true);
  auto sky = std::make_shared<Material>();
  sky->shader = "Sky/Gradient";
  World().Module<RenderSettings>().skybox = sky;
  auto outlined = Lit("Toon");
  outlined->SetFloat("_Outline", 0.05f);
  auto glass = Lit("Standard", Color{1, 1, 1, 0.5f});
  glass->transparent = true;
  for (int i = 0; i < 6; ++i) {
    Mesh(MeshPrimitive::Cube, {static_cast<float>(i) - 3.0f, -1, 8}, Vector3(0.8f), Lit("Standard"));
    Mesh(MeshPrimitive::Capsule, {static_cast<float>(i) - 3.0f, 1, 8}, Vector3(0.5f), outlined);
  }
  Mesh(MeshPrimitive::Cube, {0, 0, -30}, Vector3(1), Lit("Standard"));  // culled from both
  Mesh(MeshPrimitive::Quad, {0, 0, 4}, Vector3(1), glass);
  auto& sparks = world_.Create("Sparks").AddComponent<engine::render::ParticleSystem>();
  sparks.rateOverTime = 0;
  sparks.Emit(10);
  engine::GameObject& hud = world_.Create("HUD");
  hud.AddComponent<engine::ui::Canvas>();
  engine::GameObject& label = world_.Create("Label", &hud.GetTransform());
  engine::ui::RectTransform::Require(label).SetSizeDelta({100, 30});
  label.AddComponent<engine::ui::Text>().text = "42";
  Draw();
  const auto listed = list_.DrawCalls();
  const auto& issued = renderer_->Stats().drawCalls;
  for (std::size_t pass = 0; pass < listed.size(); ++pass) {
    SCOPED_TRACE(engine::render::kRenderPassNames[pass]);
    EXPECT_EQ(issued[pass], listed[pass]);
  }
  EXPECT_EQ(renderer_->Stats().total, list_.TotalDrawCalls());
  EXPECT_EQ(listed[static_cast<std::size_t>(RenderPass::Sky)], 1);
  EXPECT_EQ(listed[static_cast<std::size_t>(RenderPass::Opaque)], 3);  // cubes, capsules and their outline
  EXPECT_GT(renderer_->Stats().triangles, 0);
}

}  // namespace
