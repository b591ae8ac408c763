// The shipped compartment drawn in a window: its multiplier is a lit sign over its own door, readable
// (dark figures on a bright panel) even with every light off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/pointer/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/helper/SpawnCopy.h"
#include "gameplay/support/PlayScene.h"
#include "support/TestDisplay.h"

namespace {

using Farebolt::End::Compartment;

// A sign's panel: bright and warm; its figures: dark.
bool Panel(const std::uint8_t* p) { return p[0] > 190 && p[1] > 150 && p[2] < 110; }
// Black surroundings with the lights off pass this too, so ink means something only inside a
// panel's box.
bool Ink(const std::uint8_t* p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; }

struct Region {
  // The box starts inside out, with minimums above and maximums below any pixel, so the first
  // panel pixel sets all four sides. If none is found, the ink loops do not run and both counts
  // stay 0.
  int panel = 0, ink = 0;
  int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
};

// The panel pixels between columns [from, to), and the ink inside their bounding box.
Region SignIn(const engine::render::gl::ScreenPixels& px, int from, int to) {
  Region r;
  for (int y = 0; y < px.height; ++y)
    for (int x = from; x < to; ++x)
      if (Panel(px.At(x, y))) {
        ++r.panel;
        r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x), r.y0 = std::min(r.y0, y),
        r.y1 = std::max(r.y1, y);
      }
  // A second pass, because the box is known only once every panel pixel has been seen. Both ends
  // are inclusive.
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) r.ink += Ink(px.At(x, y));
  return r;
}

class TrainSignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // A skip returns from SetUp at once and leaves window and renderer null.
    if (!test::EnsureTestDisplay(why)) GTEST_SKIP() << "no display for drawing tests: " << why;
    try {
      window = std::make_unique<engine::DesktopWindow>(engine::WindowOptions{.width = 320, .height = 200});
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no OpenGL 3.3 context for drawing tests: " << e.what();
    }
    // Made after the window, whose OpenGL context it needs.
    renderer = std::make_unique<engine::render::gl::GlRenderer>(root);
    // The size in pixels can differ from the 320 x 200 asked for, so the screen, the frame and the
    // read-back all use the measured one.
    size = window->PixelSize();
    World().Module<engine::Input>().SetScreen({size.x, size.y, 96.0f});
    World().Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/content");
    // Every light off: only what is lit from inside shows its colours.
    auto& settings = World().Module<engine::render::RenderSettings>();
    settings.fog = false;
    settings.ambientLight = {0, 0, 0, 1};
    World().CreateObject("Light").AddComponent<engine::render::Light>().intensity = 0.0f;
    engine::GameObject& eye = World().CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 1.8f, -9});
    eye.AddComponent<engine::camera::Camera>().isMain = true;
  }

  engine::World& World() { return s.World(); }

  // The shipped compartment, its platform side (-z) towards the camera.
  Compartment* Spawn() {
    // A template that fails to load gives null, which the test reports as a failure instead of a
    // skip.
    auto original = World().Module<engine::Assets>().Load<engine::Template>("templates/Compartment");
    if (!original) return nullptr;
    return Farebolt::Helper::SpawnCopyAs<Compartment>(original, {.position = engine::Vector3(0.0f)}, &s.scene,
                                                      "test", "Compartment");
  }

  // The world's frame runs first, so a multiplier set just before is in the draw list. The pixels
  // are read straight after rendering.
  engine::render::gl::ScreenPixels Draw() {
    s.t.Frame();
    builder->Build(World(), size.x, size.y, list);
    renderer->Render(list, builder->Meshes(), builder->Textures());
    return engine::render::gl::ReadScreen(size.x, size.y);
  }

  test::PlayScene s;
  // Declared before the renderer and so destroyed after it, while the context is still there for
  // the renderer to clean up.
  std::unique_ptr<engine::DesktopWindow> window;
  engine::Vector2Int size{0, 0};
  // Taken from s before SetUp names the content folder. Being a pointer to the root itself, it
  // sees the folder set later.
  const engine::ContentRoot* root = &World().Module<engine::Assets>().Root();
  std::unique_ptr<engine::render::FrameBuilder> builder =
      std::make_unique<engine::render::FrameBuilder>(root);
  std::unique_ptr<engine::render::gl::GlRenderer> renderer;
  engine::render::DrawList list;
};

TEST_F(TrainSignTest, TheMultiplierIsALitSignOverTheDoorReadableWithTheLightsOff) {
  if (IsSkipped()) return;
  Compartment* compartment = Spawn();
  ASSERT_NE(compartment, nullptr);
  compartment->SetMultiplier(5, 5);
  const Region five = SignIn(Draw(), 0, size.x);
  // Must stop the test: with no panel the sides are still inside out, and the box size below would
  // overflow an int.
  ASSERT_GT(five.panel, 100) << "a lit panel";
  // Rows count from the bottom, so the panel's lowest row has to lie in the upper half.
  EXPECT_GT(five.y0, size.y / 2) << "over the door, not at the feet";
  EXPECT_LT(five.x0, size.x / 2);
  EXPECT_GT(five.x1, size.x / 2) << "on the compartment's middle";
  // The sides are inclusive, hence the + 1. A panel over columns 100 to 159 and rows 120 to 139
  // has a box of 60 * 20 = 1200 pixels and needs more than 100 of ink.
  const int box = (five.x1 - five.x0 + 1) * (five.y1 - five.y0 + 1);
  EXPECT_GT(five.ink, box / 12) << "dark figures on the bright panel";

  compartment->SetMultiplier(2, 5);
  const Region two = SignIn(Draw(), 0, size.x);
  EXPECT_GT(two.panel, 100);
  // Only the multiplier changed between the two drawings, so a different ink count comes from the
  // figures.
  EXPECT_NE(two.ink, five.ink) << "the next multiplier draws other figures";
}

}  // namespace
