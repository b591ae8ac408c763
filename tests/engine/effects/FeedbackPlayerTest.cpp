/*
 * Plays feedback bundles in a small simulated world and checks what gets drawn while they run and
 * what is left once they end. The shared fixture hangs a camera under a rig, adds a FeedbackPlayer
 * and hooks the Render phase, so each rendered frame appends one camera position and one flash
 * colour. A test fills a bundle, hands it to the player, calls Play and steps frames, then
 * compares the recorded values with the transforms as they stand between frames. Shake and flash
 * state sits in world modules, so some tests ask those modules, and not the player, whether an
 * effect still runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/effects/CameraShaker.h"
#include "engine/effects/FeedbackPlayer.h"
#include "engine/effects/ScreenFlash.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using engine::Color;
using engine::Vector3;
using engine::effects::CameraShaker;
using engine::effects::FeedbackBundle;
using engine::effects::FeedbackPlayer;
using engine::effects::ScreenFlash;
using engine::render::ParticleSystem;

namespace {

// A camera under a moved, turned parent (so local and world values differ), a player, and what the
// renderer would see: the camera position and flash colour of each frame's Render phase.
class FeedbackPlayerTest : public ::testing::Test {
 protected:
  // Scales, positions and angles are uneven on purpose: a value restored on the wrong axis, or in
  // local instead of world space, would not match by chance.
  FeedbackPlayerTest() {
    engine::GameObject& rig = t.Create("Rig");
    rig.GetTransform().SetPosition({3.1f, 1.7f, -8.3f});
    rig.GetTransform().SetRotation(engine::rotation::Euler({10.0f, 33.0f, 0.0f}));
    engine::GameObject& camObject = t.Create("Camera", &rig.GetTransform());
    camObject.GetTransform().SetLocalPosition({0.3f, 2.2f, -1.9f});
    camera = &camObject.AddComponent<engine::camera::Camera>();
    camera->isMain = true;
    engine::GameObject& go = t.Create("Player");
    go.GetTransform().SetLocalScale({1.5f, 2.0f, 0.5f});
    player = &go.AddComponent<FeedbackPlayer>();
    // Sampling has to happen inside the Render phase, because the shake offset is on the camera
    // only then; a test that reads the transform after the frame sees the unshaken pose. The hook
    // captures this, so frames may only be stepped while the fixture is alive.
    t.World().AddPhaseHook(engine::FramePhase::Render, [this] {
      drawnAt.push_back(camera->GetTransform().Position());
      flashes.push_back(World().Module<ScreenFlash>().CurrentColor());
    });
  }

  engine::World& World() { return t.World(); }
  engine::Transform& CameraTransform() { return camera->GetTransform(); }

  // Fills the bundle before returning it and calls fill just once, so the lambda may capture
  // locals by reference. Each call gives a separate bundle, so one test step can't change the
  // effects of another.
  static std::shared_ptr<FeedbackBundle> Bundle(const std::function<void(FeedbackBundle&)>& fill) {
    auto b = std::make_shared<FeedbackBundle>();
    fill(*b);
    return b;
  }

  test::TestWorld t;
  engine::camera::Camera* camera = nullptr;
  FeedbackPlayer* player = nullptr;
  std::vector<Vector3> drawnAt;
  std::vector<Color> flashes;
};

TEST_F(FeedbackPlayerTest, OnePlayStartsEveryEffectOfTheBundle) {
  auto& fx = t.Create("Sparks").AddComponent<ParticleSystem>();
  // The system is silenced in three ways (no autoplay, cleared, zero rate), so that every particle
  // counted later must come from the burst.
  fx.playOnAwake = false;
  fx.Stop(engine::render::ParticleStopBehavior::StopEmittingAndClear);
  fx.rateOverTime = 0.0f;
  player->particles = &fx;
  player->bundle = Bundle([](FeedbackBundle& b) {
    b.cameraShakes.push_back({0.5f, 1.0f, 20.0f});
    b.flashes.push_back({Color{1.0f, 0.0f, 0.0f, 0.8f}, 0.5f});
    // A burst with a null particle system falls back to player->particles, which is why the 12
    // particles are expected in fx.
    b.particleBursts.push_back({nullptr, 12});
    b.scalePunches.push_back({Vector3(0.5f), 0.5f, 6, 1.0f});
  });
  const Vector3 still = CameraTransform().Position();
  const Vector3 hit{4.0f, 0.0f, 9.0f};
  player->Play(hit);
  t.Frames(3);

  EXPECT_GT(glm::length(drawnAt.back() - still), 1e-3f) << "the camera is drawn shaken";
  EXPECT_EQ(flashes.back().r, 1.0f);
  EXPECT_GT(flashes.back().a, 0.0f);
  EXPECT_LT(flashes.back().a, 0.8f) << "the flash fades";
  EXPECT_EQ(fx.ParticleCount(), 12);
  EXPECT_EQ(fx.GetTransform().Position(), hit);
  EXPECT_NE(player->GetTransform().LocalScale(), Vector3(1.5f, 2.0f, 0.5f));
  EXPECT_TRUE(player->IsPlaying());

  // The longest effect of the bundle is the 1 second shake, so another 1.1 seconds outlasts them
  // all and the player must report that it is done.
  t.Seconds(1.1f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(flashes.back(), Color::Clear());
}

TEST_F(FeedbackPlayerTest, EmptyBundleAndBurstWithNothingToEmitDoNothing) {
  // The bundle is still null for this first Play. The second one has a burst of 5, but neither the
  // burst nor the player names a particle system. Both must pass without a log line and without
  // counting as playing.
  player->Play();
  player->bundle = Bundle([](FeedbackBundle& b) { b.particleBursts.push_back({nullptr, 5}); });
  player->Play();
  t.Frame();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(t.Log().Lines().empty());
}

struct ShakeCase {
  const char* name;
  bool brain;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would add a second Test base.
class ShakeReturnTest : public FeedbackPlayerTest, public ::testing::WithParamInterface<ShakeCase> {};

// Between frames the camera is exactly where it would be without the shake, and after the shake it
// is drawn there too: nothing of the offset is left behind.
TEST_P(ShakeReturnTest, CameraIsOnlyShakenWhileDrawnAndReturnsExactly) {
  // With a brain, something else also writes the camera pose during the frame, so the shake has to
  // come off cleanly next to that writer as well as on a camera nobody moves.
  if (GetParam().brain) {
    camera->GetGameObject().AddComponent<engine::camera::CameraBrain>();
    auto& vcam = t.Create("Vcam").AddComponent<engine::camera::VirtualCamera>();
    vcam.GetTransform().SetPosition({-2.3f, 4.1f, 0.7f});
    vcam.GetTransform().SetRotation(engine::rotation::Euler({20.0f, -40.0f, 0.0f}));
    t.Frame();  // the brain cuts to it
  }
  // The reference poses are read after the cut. Taken earlier, they would hold the rig position
  // that the brain has since replaced, and every later comparison would fail.
  const Vector3 local = CameraTransform().LocalPosition();
  const Vector3 world = CameraTransform().Position();
  player->bundle = Bundle([](FeedbackBundle& b) {
    // Two overlapping shakes of different length: the 0.3 second one ends while the 0.5 second one
    // still runs, so removing one must not disturb the other's offset.
    b.cameraShakes.push_back({0.4f, 0.5f, 25.0f});
    b.cameraShakes.push_back({0.1f, 0.3f, 7.0f});
  });
  player->Play();
  // Drops the sample from the brain's frame, so that index 5 is the sixth frame after Play in both
  // cases.
  drawnAt.clear();
  for (int frame = 0; frame < 40; ++frame) {
    t.Frame();
    // Compared exactly, not within a tolerance: adding an offset and subtracting it again may
    // leave a rounding error, and over many frames such errors would let the camera drift.
    ASSERT_EQ(CameraTransform().LocalPosition(), local) << "frame " << frame;
  }
  EXPECT_GT(glm::length(drawnAt[5] - world), 1e-3f);
  EXPECT_EQ(drawnAt.back(), world);
  EXPECT_FALSE(World().Module<CameraShaker>().IsShaking());
}

INSTANTIATE_TEST_SUITE_P(Cameras, ShakeReturnTest,
                         ::testing::Values(ShakeCase{"Plain", false}, ShakeCase{"DrivenByBrain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Frames count from 0 in a loop of 60, so -1 never matches and switches that action off.
struct PunchCase {
  const char* name;
  int playsAtStart;
  int replayAtFrame;  // -1: no later play
  int stopAtFrame;    // -1: not stopped
};

class PunchReturnTest : public FeedbackPlayerTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchReturnTest, ScaleEndsExactlyWhereItStarted) {
  const PunchCase& c = GetParam();
  engine::GameObject& target = t.Create("Target");
  target.GetTransform().SetLocalScale({0.7f, 1.3f, 2.9f});
  // The punch is sent to another object than the player's own, which lets the test also check that
  // the player's scale stays as the fixture set it.
  player->punchTarget = &target;
  player->bundle = Bundle([](FeedbackBundle& b) {
    b.scalePunches.push_back({Vector3(0.4f, 0.2f, 0.6f), 0.5f, 8, 0.7f});
  });
  for (int i = 0; i < c.playsAtStart; ++i) player->Play();
  for (int frame = 0; frame < 60; ++frame) {
    // Play and Stop come before the step, so a replay at frame 7 happens after seven steps, when
    // the x scale is somewhere off 0.7. If the new punch took that value as its start, it would
    // also end there and not at 0.7.
    if (frame == c.replayAtFrame) player->Play();
    if (frame == c.stopAtFrame) player->Stop();
    t.Frame();
  }
  EXPECT_EQ(target.GetTransform().LocalScale(), Vector3(0.7f, 1.3f, 2.9f));
  EXPECT_EQ(player->GetTransform().LocalScale(), Vector3(1.5f, 2.0f, 0.5f)) << "only the target punches";
}

INSTANTIATE_TEST_SUITE_P(Punches, PunchReturnTest,
                         ::testing::Values(PunchCase{"Once", 1, -1, -1},
                                           PunchCase{"ReplayedMidSwing", 1, 7, -1},
                                           PunchCase{"PlayedTwiceInOneFrame", 2, -1, -1},
                                           PunchCase{"StoppedMidSwing", 1, -1, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackPlayerTest, StopPreviousOnPlayEndsWhatTheLastPlayStarted) {
  auto longShake = Bundle([](FeedbackBundle& b) {
    b.cameraShakes.push_back({0.3f, 10.0f, 20.0f});
    b.flashes.push_back({Color::White(), 10.0f});
  });
  // A real bundle without effects, so the second Play starts nothing and any change in the modules
  // can only come from stopping the first.
  auto nothing = Bundle([](FeedbackBundle&) {});
  for (bool stopPrevious : {false, true}) {
    player->stopPreviousOnPlay = stopPrevious;
    player->bundle = longShake;
    player->Play();
    t.Frame();
    player->bundle = nothing;
    player->Play();
    t.Frame();
    EXPECT_EQ(World().Module<CameraShaker>().IsShaking(), !stopPrevious);
    EXPECT_EQ(World().Module<ScreenFlash>().IsFlashing(), !stopPrevious);
    // After the first pass the 10 second effects are still running. Left alone, they could keep
    // the modules busy in the second pass, where both are expected to be idle.
    World().Module<CameraShaker>().StopAll();
    World().Module<ScreenFlash>().StopAll();
  }
}

// Bundles and players authored as content: the burst copies its template at the hit, and the copy
// destroys itself once its particles are gone.
TEST(FeedbackContentTest, AuthoredBundleBurstsATemplateCopyThatCleansUp) {
  test::TestWorld t;
  test::TempFolder folder;
  std::filesystem::create_directories(folder / "templates");
  std::filesystem::create_directories(folder / "settings");
  auto& assets = t.World().Module<engine::Assets>();
  // Must come before Load, since asset names such as settings/Punch are looked up under this
  // folder and without their .json ending.
  assets.Root().SetFolder(folder.Path());
  // With no looping and a zero rate, the burst is the only source of particles. They live 0.5
  // seconds, after which the Destroy stop action can remove the copy.
  test::WriteFile(folder / "templates/Hit.json", R"({
    "name": "Hit",
    "components": [{"type": "ParticleSystem", "looping": false, "duration": 0.1, "rateOverTime": 0,
                    "startLifetime": 0.5, "stopAction": "Destroy", "shape": {"shapeType": "Sphere"}}]
  })");
  test::WriteFile(folder / "settings/Punch.json", R"({
    "type": "FeedbackBundle",
    "particleBursts": [{"particles": "templates/Hit", "count": 9}],
    "cameraShakes": [{"amplitude": 0.3}],
    "flashes": [{"color": "#FF000080", "duration": 0.1}]
  })");
  auto bundle = assets.Load<FeedbackBundle>("settings/Punch");
  ASSERT_TRUE(bundle) << (t.Log().Lines().empty() ? "" : t.Log().Lines().back().text);
  ASSERT_EQ(bundle->cameraShakes.size(), 1u);
  EXPECT_FLOAT_EQ(bundle->cameraShakes[0].amplitude, 0.3f);
  // The last two hex digits of the colour are alpha: 80 is 128, so 128 / 255, about 0.502. Fields
  // left out of the JSON, such as the shake's duration, are not checked here.
  EXPECT_FLOAT_EQ(bundle->flashes[0].color.a, 128.0f / 255.0f);

  auto& player = t.Create("Fb").AddComponent<FeedbackPlayer>();
  player.bundle = bundle;
  const Vector3 hit{1.0f, 2.0f, 3.0f};
  player.Play(hit);
  t.Frame();
  // The copy keeps the template's plain name, so it can be found by it. The pointer dangles once
  // the wait below succeeds and must not be used after that.
  engine::GameObject* copy = t.World().Find("Hit");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Position(), hit);
  EXPECT_EQ(copy->GetComponent<ParticleSystem>()->ParticleCount(), 9);
  EXPECT_TRUE(t.Until([&] { return t.World().Find("Hit") == nullptr; }, 60));
}

}  // namespace
