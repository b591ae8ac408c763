// Full-screen effects on the main camera: the chain runs each effect on the previous one's result
// through its shader; an effect whose shader fails leaves the image unchanged and reads as
// unsupported afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <new>

#include "GlFixture.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "support/TempFolder.h"

namespace {

using engine::Color;
using engine::render::ImageEffect;
using engine::render::Material;
using engine::render::RenderImage;
using engine::render::Shader;

// A grey blend by `amount`, as the game's effects are written: parameters onto its material, then a blit.
class GreyBlend : public ImageEffect {
 public:
  std::shared_ptr<Shader> shader;
  float amount = 1.0f;
  int calls = 0;

  void OnRenderImage(const RenderImage& source, const RenderImage& destination) override {
    ++calls;
    material_.SetFloat("_Luminosity", amount);
    Blit(source, destination, &material_, shader.get());
  }

 private:
  Material material_;
};

class EffectChainTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    camera_ = &MakeCamera();
    // A frame of two colours: red where the quad is, yellow around it.
    World().Module<engine::render::RenderSettings>().fogColor = Color{1, 1, 0, 1};
    engine::GameObject& quad = world_.Create("Quad");
    quad.GetTransform().SetPosition({0, 0, 5});
    quad.AddComponent<engine::render::MeshFilter>().primitive = engine::render::MeshPrimitive::Quad;
    auto red = std::make_shared<Material>();
    red->shader = "Unlit";
    red->SetColor("_Color", Color::Red());
    quad.AddComponent<engine::render::MeshRenderer>().materials = {red};
  }
  GreyBlend& AddGrey(std::string source) {
    auto& effect = camera_->GetGameObject().AddComponent<GreyBlend>();
    effect.shader = std::make_shared<Shader>();
    effect.shader->name = "Effects/Grey";
    effect.shader->source = std::move(source);
    return effect;
  }
  engine::camera::Camera* camera_ = nullptr;
};

TEST_F(EffectChainTest, GreyBlendOfOneTurnsAColouredFrameGrey) {
  const auto before = Draw();
  GreyBlend& grey = AddGrey("shaders/Grey.frag");
  const auto after = Draw();
  EXPECT_EQ(grey.calls, 1);
  ASSERT_TRUE(grey.shader->Supported());
  EXPECT_TRUE(test::PixelNear(before.At(width_ / 2, height_ / 2), 1, 0, 0));
  EXPECT_TRUE(test::PixelNear(before.At(3, 3), 1, 1, 0));
  // Rec. 601 luma of red and of yellow.
  EXPECT_TRUE(test::PixelNear(after.At(width_ / 2, height_ / 2), 0.299f, 0.299f, 0.299f));
  EXPECT_TRUE(test::PixelNear(after.At(3, 3), 0.886f, 0.886f, 0.886f));
}

TEST_F(EffectChainTest, HalfABlendIsHalfWayAndTwoEffectsChain) {
  AddGrey("shaders/Grey.frag").amount = 0.5f;
  const auto half = Draw();
  EXPECT_TRUE(test::PixelNear(half.At(width_ / 2, height_ / 2), 0.65f, 0.15f, 0.15f));
  AddGrey("shaders/Grey.frag").amount = 1.0f;  // the second reads the first's result
  const auto both = Draw();
  const float luma = 0.299f * 0.6495f + 0.587f * 0.1495f + 0.114f * 0.1495f;
  EXPECT_TRUE(test::PixelNear(both.At(width_ / 2, height_ / 2), luma, luma, luma));
}

TEST_F(EffectChainTest, AnEffectWhoseShaderFailsLeavesTheFrameUnchangedAndIsMarkedUnsupported) {
  const auto before = Draw();
  test::TempFolder folder;
  std::ofstream(folder / "Broken.frag") << "void main() { o_color = not_a_function(v_uv); }\n";
  World().Module<engine::Assets>().Root().SetFolder(folder.Path());
  GreyBlend& broken = AddGrey("Broken.frag");
  GreyBlend& missing = AddGrey("NoSuchFile.frag");
  const auto after = Draw();
  EXPECT_FALSE(broken.shader->Supported());
  EXPECT_FALSE(missing.shader->Supported());
  for (auto [x, y] :
       {std::pair{width_ / 2, height_ / 2}, std::pair{3, 3}, std::pair{width_ - 4, height_ - 4}})
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(after.At(x, y)[i], before.At(x, y)[i], 2);
  EXPECT_TRUE(world_.Log().Contains("is not supported here"));
}

// Shader assets come and go (a scene unloads, its assets are dropped); a new one that happens to sit
// where an old one was must get its own program, not the old one's.
TEST_F(EffectChainTest, AShaderAtTheAddressOfAnOldOneGetsItsOwnProgram) {
  alignas(Shader) unsigned char slot[sizeof(Shader)];
  GreyBlend& effect = AddGrey("shaders/Grey.frag");
  Shader* first = new (slot) Shader{*effect.shader};
  effect.shader = std::shared_ptr<Shader>(first, [](Shader*) {});
  const auto grey = Draw();
  ASSERT_TRUE(test::PixelNear(grey.At(width_ / 2, height_ / 2), 0.299f, 0.299f, 0.299f));
  first->~Shader();
  Shader* second = new (slot) Shader;
  second->name = "Effects/Missing";
  second->source = "shaders/NoSuchFile.frag";
  effect.shader = std::shared_ptr<Shader>(second, [](Shader*) {});
  const auto after = Draw();
  EXPECT_FALSE(second->Supported());
  EXPECT_TRUE(test::PixelNear(after.At(width_ / 2, height_ / 2), 1, 0, 0));
  effect.shader.reset();
  second->~Shader();
}

}  // namespace
