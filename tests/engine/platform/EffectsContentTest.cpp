// Particle systems and feedback players authored in scene files, with a bundle as a settings asset:
// the engine's registry has the render and feedback rooms without further registration.
#include <gtest/gtest.h>

#include "SceneFiles.h"
#include "engine/effects/FeedbackBundle.h"
#include "engine/effects/FeedbackPlayer.h"
#include "engine/render/ParticleSystem.h"

namespace platformtest {
namespace {

using engine::effects::FeedbackPlayer;
using engine::render::ParticleSystem;

// The bundle is written before the scene that names it. In the scene the asset is referred to by
// its path without the extension, and other objects by their `id`, not their `name`. The checks
// then follow each value from the text to the loaded component, including nested lists and
// enumerators given as strings.
TEST(EffectsContentTest, ParticlesAndFeedbackLoadFromASceneFile) {
  SceneFiles files;
  files.Write("settings/Hit.json", R"({"type": "FeedbackBundle",
    "cameraShakes": [{"amplitude": 0.3, "duration": 0.25}],
    "scalePunches": [{"amount": [0.2, 0.2, 0.2], "vibrato": 6}]})");
  ASSERT_TRUE(files.LoadScene(R"([
    {"name": "Sparks", "id": "sparks", "components": [
      {"type": "ParticleSystem", "looping": false, "playOnAwake": false, "maxParticles": 50,
       "startColor": "#FFCC00", "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}],
       "shape": {"shapeType": "Sphere", "radius": 2}, "stopAction": "Disable"}]},
    {"name": "Hero", "id": "hero"},
    {"name": "Fx", "components": [
      {"type": "FeedbackPlayer", "bundle": "settings/Hit", "punchTarget": "hero", "particles": "sparks",
       "stopPreviousOnPlay": true}]}])"));
  // A successful load is not enough, so logged errors are counted too, with their text shown on
  // failure.
  EXPECT_EQ(files.Errors(), 0) << files.ErrorText();

  auto& sparks = files.Find<ParticleSystem>();
  EXPECT_FALSE(sparks.looping);
  EXPECT_FALSE(sparks.playOnAwake);
  // Follows from `playOnAwake` being false, as nothing in the test starts the system.
  EXPECT_FALSE(sparks.IsPlaying());
  EXPECT_EQ(sparks.maxParticles, 50);
  // Green is `CC` in `#FFCC00`, which is 204, and 204 / 255 = 0.8.
  EXPECT_FLOAT_EQ(sparks.startColor.g, 0.8f);
  // Asserted so that the index on the next line is valid.
  ASSERT_EQ(sparks.bursts.size(), 1u);
  EXPECT_EQ(sparks.bursts[0].count, 5);
  EXPECT_EQ(sparks.shape.shapeType, engine::render::ParticleShapeType::Sphere);
  EXPECT_FLOAT_EQ(sparks.shape.radius, 2.0f);
  EXPECT_EQ(sparks.stopAction, engine::render::ParticleStopAction::Disable);

  auto& player = files.Find<FeedbackPlayer>();
  // The same kind of `id` resolves to what the field holds: here the particle system on the
  // object, below the object itself.
  EXPECT_EQ(player.particles.Get(), &sparks);
  EXPECT_EQ(player.punchTarget.Get(), files.t.World().Find("Hero"));
  EXPECT_TRUE(player.stopPreviousOnPlay);
  // The reference by path must have produced a loaded bundle before its lists can be read.
  ASSERT_NE(player.bundle, nullptr);
  ASSERT_EQ(player.bundle->cameraShakes.size(), 1u);
  EXPECT_FLOAT_EQ(player.bundle->cameraShakes[0].amplitude, 0.3f);
  ASSERT_EQ(player.bundle->scalePunches.size(), 1u);
  EXPECT_EQ(player.bundle->scalePunches[0].vibrato, 6);
}

}  // namespace
}  // namespace platformtest
