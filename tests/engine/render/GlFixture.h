#pragma once
// GlFixture: a small window with a GL 3.3 context under the test display, a world whose screen is
// the window, and the frame builder and GL renderer that draw it. Draw() renders one frame of the
// world and reads the pixels back. Skips the test (with the reason) where no context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/pointer/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "support/TestDisplay.h"
#include "support/TestWorld.h"

namespace test {

class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 300;

  void SetUp() override {
    std::string why;
    if (!EnsureTestDisplay(why)) GTEST_SKIP() << "no display for drawing tests: " << why;
    try {
      window_ =
          std::make_unique<engine::DesktopWindow>(engine::WindowOptions{.width = kWidth, .height = kHeight});
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no OpenGL 3.3 context for drawing tests: " << e.what();
    }
    const engine::Vector2Int size = window_->PixelSize();
    width_ = size.x;
    height_ = size.y;
    World().Module<engine::Input>().SetScreen({width_, height_, 96.0f});
    content_ = &World().Module<engine::Assets>().Root();
    builder_ = std::make_unique<engine::render::FrameBuilder>(content_);
    renderer_ = std::make_unique<engine::render::gl::GlRenderer>(content_);
  }

  void TearDown() override {
    renderer_.reset();
    builder_.reset();
    window_.reset();
  }

  engine::World& World() { return world_.World(); }

  // A main camera at `position` looking along +z.
  engine::camera::Camera& MakeCamera(engine::Vector3 position = engine::Vector3(0.0f)) {
    engine::GameObject& go = world_.Create("Camera");
    go.GetTransform().SetPosition(position);
    auto& cam = go.AddComponent<engine::camera::Camera>();
    cam.isMain = true;
    return cam;
  }

  // A material of `shader` in colour `c`.
  static std::shared_ptr<engine::render::Material> MaterialOf(const char* shader, engine::Color c) {
    auto m = std::make_shared<engine::render::Material>();
    m->shader = shader;
    m->SetColor("_Color", c);
    return m;
  }

  // A primitive mesh at `position`, scaled, drawn with `m`.
  engine::GameObject& Mesh(engine::render::MeshPrimitive primitive, engine::Vector3 position,
                           engine::Vector3 scale, std::shared_ptr<engine::render::Material> m) {
    engine::GameObject& go = world_.Create("Mesh");
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetLocalScale(scale);
    go.AddComponent<engine::render::MeshFilter>().primitive = primitive;
    go.AddComponent<engine::render::MeshRenderer>().materials = {std::move(m)};
    return go;
  }

  engine::render::gl::ScreenPixels Draw() {
    world_.Frame();
    builder_->Build(World(), width_, height_, list_);
    renderer_->Render(list_, builder_->Meshes(), builder_->Textures());
    return engine::render::gl::ReadScreen(width_, height_);
  }

  TestWorld world_;
  std::unique_ptr<engine::DesktopWindow> window_;
  std::unique_ptr<engine::render::FrameBuilder> builder_;
  std::unique_ptr<engine::render::gl::GlRenderer> renderer_;
  const engine::ContentRoot* content_ = nullptr;
  engine::render::DrawList list_;
  int width_ = 0;
  int height_ = 0;
};

// Channels of a pixel against an expected colour (0..1), within `tolerance` of 255.
inline ::testing::AssertionResult PixelNear(const std::uint8_t* p, float r, float g, float b,
                                            int tolerance = 8) {
  const int want[3] = {static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f),
                       static_cast<int>(b * 255.0f + 0.5f)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "pixel (" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << ") is not near ("
             << want[0] << ", " << want[1] << ", " << want[2] << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace test
