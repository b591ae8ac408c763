// A step gate drawn in a window: its multiplier, a label outside any canvas as the bonus levels lay
// it out, shows as figures over the gate where the camera looks at it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/pointer/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "runner/kit/StepGate.h"
#include "support/TestDisplay.h"
#include "support/TestWorld.h"

namespace {

using Qorvex::Runner::StepGate;

// Lit pixels (any channel above 128 on the black clear colour) and the columns they span.
struct Ink {
  int pixels = 0, x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
};
Ink InkOf(const engine::render::gl::ScreenPixels& px) {
  Ink ink;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      const std::uint8_t* p = px.At(x, y);
      if (p[0] > 128 || p[1] > 128 || p[2] > 128) {
        ++ink.pixels;
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
      }
    }
  return ink;
}

class StepGateDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!test::EnsureTestDisplay(why)) GTEST_SKIP() << "no display for drawing tests: " << why;
    try {
      window = std::make_unique<engine::DesktopWindow>(engine::WindowOptions{.width = 240, .height = 240});
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no OpenGL 3.3 context for drawing tests: " << e.what();
    }
    size = window->PixelSize();
    World().Module<engine::Input>().SetScreen({size.x, size.y, 96.0f});
    World().Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/content");
    World().Module<engine::render::RenderSettings>().fogColor = engine::Color::Black();
    renderer = std::make_unique<engine::render::gl::GlRenderer>(root);
    builder = std::make_unique<engine::render::FrameBuilder>(root);
    // The camera stands four units before the gate at the label's height, looking at it.
    engine::GameObject& eye = t.Create("Camera");
    eye.GetTransform().SetPosition({0, 2.9f, -4});
    eye.AddComponent<engine::camera::Camera>().isMain = true;
  }
  void TearDown() override {
    renderer.reset();
    builder.reset();
    window.reset();
  }

  engine::World& World() { return t.World(); }

  // A gate as the bonus levels build one: the number on a "Label" child 2.9 units up, two units
  // wide, font size 48.
  StepGate& Gate(float multiplier) {
    engine::GameObject& gate = t.Create("Step Gate");
    engine::GameObject& label = t.Create("Label", &gate.GetTransform());
    label.GetTransform().SetLocalPosition({0, 2.9f, 0});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.fontSize = 48;
    engine::ui::RectTransform::Require(label).SetSizeDelta({2, 1});
    auto& step = gate.AddComponent<StepGate>();
    step.multiplierText = &text;
    step.multiplier = multiplier;
    return step;
  }

  engine::render::gl::ScreenPixels Draw() {
    t.Frame();
    builder->Build(World(), size.x, size.y, list);
    renderer->Render(list, builder->Meshes(), builder->Textures());
    return engine::render::gl::ReadScreen(size.x, size.y);
  }

  test::TestWorld t;
  std::unique_ptr<engine::DesktopWindow> window;
  engine::Vector2Int size{0, 0};
  const engine::ContentRoot* root = &World().Module<engine::Assets>().Root();
  std::unique_ptr<engine::render::FrameBuilder> builder;
  std::unique_ptr<engine::render::gl::GlRenderer> renderer;
  engine::render::DrawList list;
};

TEST_F(StepGateDrawingTest, TheMultiplierIsDrawnOverTheGateAndWidensWithItsText) {
  if (IsSkipped()) return;
  StepGate& gate = Gate(2.0f);
  const Ink two = InkOf(Draw());
  ASSERT_GT(two.pixels, 150) << "\"X2\" is drawn";
  // Centred on the label, about half a unit tall (some 30 pixels at this distance).
  EXPECT_LT(two.x0, size.x / 2);
  EXPECT_GT(two.x1, size.x / 2);
  EXPECT_LT(two.y0, size.y / 2);
  EXPECT_GT(two.y1, size.y / 2);
  EXPECT_LT(two.y1 - two.y0, size.y / 4);

  World().DestroyImmediate(gate.GetGameObject());
  Gate(0.5f);
  const Ink half = InkOf(Draw());
  EXPECT_GT(half.x1 - half.x0, two.x1 - two.x0 + 20) << "\"X0.5\" is wider than \"X2\"";
}

}  // namespace
