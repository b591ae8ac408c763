/*
 * Drives the look effects in a test world and checks what they leave behind instead of real
 * pixels. For the screen effects, a recording function takes the place of the drawing backend, so
 * each OnRenderImage call ends as one record of image ids, shader name and float parameters.
 * Effects get their shader right after they are added, and a frame must run before the tests look
 * at whether they stayed enabled. The frame rate tests use worlds with a fixed frame time and read
 * the number back from a text component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ImageEffect.h"
#include "engine/ui/Text.h"
#include "look/effects/RenderBSC.h"
#include "look/effects/RenderDepth.h"
#include "look/effects/ShowFps.h"
#include "look/effects/TestRenderImage.h"
#include "support/TestWorld.h"

namespace {

using engine::render::ImageEffect;
using engine::render::Material;
using engine::render::RenderImage;
using engine::render::Shader;

std::shared_ptr<Shader> MakeShader(const char* name) {
  auto shader = std::make_shared<Shader>();
  shader->name = name;
  shader->source = "shaders/Test.frag";
  return shader;
}

// What the drawing backend was asked to draw.
struct BlitRecord {
  int source, destination;
  std::string shader;  // empty: copied unchanged
  // Copied out of the material at the moment of the draw, so a later parameter change does not
  // alter earlier records.
  std::vector<std::pair<std::string, float>> floats;
};

class ScreenEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blitter is set on the class, not on one effect, so every effect in a test draws into
    // this list.
    ImageEffect::SetBlitter(
        [this](const RenderImage& s, const RenderImage& d, const Material* m, const Shader* sh) {
          // A draw without a shader is recorded with an empty name, and one without a material
          // with no floats. This is how the tests recognise a plain copy.
          BlitRecord record{s.id, d.id, sh ? sh->name : "", {}};
          if (m)
            for (const auto& f : m->floats) record.floats.emplace_back(f.name, f.value);
          blits.push_back(record);
        });
  }
  // The installed function holds this fixture's address, so it has to be taken out before the
  // fixture is destroyed.
  void TearDown() override { ImageEffect::SetBlitter({}); }

  template <class Effect>
  Effect& Add(std::shared_ptr<const Shader> shader) {
    // Each call makes its own object, so several effects in one test do not share a camera.
    auto& effect = t.Create("Camera").AddComponent<Effect>();
    effect.curShader = std::move(shader);
    return effect;
  }
  float Float(const BlitRecord& r, const std::string& name) {
    for (const auto& [n, v] : r.floats)
      if (n == name) return v;
    // The failure does not stop the test. The -1 returned after it matches no value the tests
    // expect.
    ADD_FAILURE() << name << " was not set";
    return -1.0f;
  }

  test::TestWorld t;
  std::vector<BlitRecord> blits;
};

TEST_F(ScreenEffectsTest, EachEffectDrawsThroughItsShaderWithItsParametersUnderTheirNames) {
  auto& bsc = Add<RenderBSC>(MakeShader("Effects/BSC"));
  bsc.brightness = 1.2f;
  bsc.saturation = 0.4f;
  bsc.contrast = 1.5f;
  auto& depth = Add<RenderDepth>(MakeShader("Effects/Depth"));
  depth.depthPower = 3.0f;
  auto& grey = Add<TestRenderImage>(MakeShader("Effects/Grey"));
  grey.greyScaleAmount = 0.25f;
  t.Frame();

  // The first number of an image is its id. The ids chain 1 to 2 to 3 to 4, as if each effect read
  // what the one before it had drawn.
  bsc.OnRenderImage({1, 64, 64}, {2, 64, 64});
  depth.OnRenderImage({2, 64, 64}, {3, 64, 64});
  grey.OnRenderImage({3, 64, 64}, {4, 64, 64});
  // An assertion that stops the test, because the lines below index three records.
  ASSERT_EQ(blits.size(), 3u);
  EXPECT_EQ(blits[0].shader, "Effects/BSC");
  EXPECT_EQ(blits[0].source, 1);
  EXPECT_EQ(blits[0].destination, 2);
  EXPECT_FLOAT_EQ(Float(blits[0], "_Brightness"), 1.2f);
  EXPECT_FLOAT_EQ(Float(blits[0], "_Saturation"), 0.4f);
  EXPECT_FLOAT_EQ(Float(blits[0], "_Contrast"), 1.5f);
  EXPECT_EQ(blits[1].shader, "Effects/Depth");
  EXPECT_FLOAT_EQ(Float(blits[1], "_DepthPower"), 3.0f);
  EXPECT_EQ(blits[2].shader, "Effects/Grey");
  EXPECT_FLOAT_EQ(Float(blits[2], "_Luminosity"), 0.25f);

  ASSERT_NE(grey.ExistingScreenMat(), nullptr);
  EXPECT_EQ(grey.ExistingScreenMat()->shader, "Effects/Grey");
  // The address is kept to show that the second draw reuses the material and still picks up the
  // new amount, 0.75 instead of 0.25.
  const Material* first = grey.ExistingScreenMat();
  grey.greyScaleAmount = 0.75f;
  grey.OnRenderImage({3, 64, 64}, {4, 64, 64});
  EXPECT_EQ(grey.ExistingScreenMat(), first) << "one material, made on first use";
  EXPECT_FLOAT_EQ(Float(blits.back(), "_Luminosity"), 0.75f) << "parameters are set on every frame";
}

TEST_F(ScreenEffectsTest, AnUnsupportedOrMissingShaderDisablesTheEffectBeforeItsFirstFrame) {
  auto unsupported = MakeShader("Effects/BSC");
  // Must come before the frame below, in which the effect is expected to turn itself off.
  unsupported->MarkFailed();
  auto& bsc = Add<RenderBSC>(unsupported);
  auto& depth = Add<RenderDepth>(nullptr);
  auto& grey = Add<TestRenderImage>(MakeShader("Effects/Grey"));
  t.Frame();
  EXPECT_FALSE(bsc.Enabled());
  EXPECT_FALSE(depth.Enabled());
  EXPECT_TRUE(grey.Enabled());
  // ExistingScreenMat only looks and makes nothing, so null here means that no material was ever
  // needed.
  EXPECT_EQ(bsc.ExistingScreenMat(), nullptr);

  // Should a renderer still call one whose shader went away, the frame is copied unchanged.
  depth.OnRenderImage({5, 8, 8}, {6, 8, 8});
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].shader, "");
  EXPECT_TRUE(blits[0].floats.empty());
  EXPECT_EQ(blits[0].destination, 6);
}

TEST_F(ScreenEffectsTest, DisablingDestroysTheMaterialAndTheNextUseMakesANewOne) {
  auto& grey = Add<TestRenderImage>(MakeShader("Effects/Grey"));
  t.Frame();
  // ScreenMat makes the material when there is none. The 0.5 marks this one, so that it can be
  // told from its successor, which reads 0.
  grey.ScreenMat().SetFloat("_Luminosity", 0.5f);
  grey.SetEnabled(false);
  EXPECT_EQ(grey.ExistingScreenMat(), nullptr);
  grey.SetEnabled(true);
  EXPECT_FLOAT_EQ(grey.ScreenMat().GetFloat("_Luminosity"), 0.0f) << "a new material";
}

TEST(ShowFpsTest, TwentyFloatFramesOfASixtiethShow59AndTheTextChangesOnceEveryTwentyFrames) {
  test::TestWorld t(1.0f / 60.0f);  // each frame time is the float just above 1/60
  engine::GameObject& hud = t.Create("Fps");
  auto& text = hud.AddComponent<engine::ui::Text>();
  text.text = "--";
  auto& fps = hud.AddComponent<Tervalo::GameName::ShowFps>();
  fps._fpsText = &text;
  t.Frames(20);
  EXPECT_EQ(text.text, "--") << "nothing measured before twenty frames";
  // The measurement appears in frame 21, not 20. Twenty frames slightly longer than 1/60 s give a
  // rate slightly below 60, and the fraction is dropped, hence 59.
  t.Frame();
  EXPECT_EQ(text.text, "59");

  // The placeholder is put back because the next result is 59 again and could not be told from the
  // old text.
  text.text = "--";
  t.Frames(19);
  EXPECT_EQ(text.text, "--") << "the next measurement waits for twenty frames";
  t.Frame();
  EXPECT_EQ(text.text, "59");
}

TEST(ShowFpsTest, TheGranularityAndTheFrameTimeDecideTheShownRate) {
  test::TestWorld t(0.03125f);  // exact in binary, so the rates are whole
  engine::GameObject& hud = t.Create("Fps");
  auto& text = hud.AddComponent<engine::ui::Text>();
  auto& fps = hud.AddComponent<Tervalo::GameName::ShowFps>();
  fps._fpsText = &text;
  fps._granularity = 4;
  t.Frames(5);
  EXPECT_EQ(text.text, "32");
  t.World().GetTime().SetTimeScale(0.5f);  // the scaled frame time is measured
  // A window with one full frame and three halved ones lasts 0.078125 s, which is 51.2 frames a
  // second. The next four frames are all halved: 4 / 0.0625 s = 64.
  t.Frames(8);                             // the first measurement after it still holds a full frame
  EXPECT_EQ(text.text, "64");
}

}  // namespace
