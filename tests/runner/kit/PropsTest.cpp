#include <gtest/gtest.h>

#include <cmath>

#include "KitScene.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Ease.h"
#include "runner/kit/HammerDrop.h"
#include "runner/kit/MoveLocalLoop.h"
#include "runner/kit/PendulumMotion.h"

namespace kit_test {
namespace {

using Runner::Core::HammerDrop;
using Runner::Core::MoveLocalLoop;
using Runner::Core::PendulumMotion;

constexpr std::uint64_t kSeed = 42;
// The world's first two Range(0, 1) draws under kSeed, worked out apart from engine::Random (SplitMix64
// seeding, xoshiro128**, 24-bit fractions; MathTest pins the same sequence), so the props' delays are
// checked against values the code under test did not produce.
constexpr float kFirstDraws[2] = {0.4137017f, 0.9697873f};

// Where an endless yoyo from 0 to 1 stands `elapsed` seconds after it was made: it waits `delay`,
// then each leg of `leg` seconds goes there or back (a way back is the way there played backwards).
float Yoyo(float elapsed, float delay, float leg, engine::Ease ease) {
  const float run = std::max(0.0f, elapsed - delay);
  const int legs = static_cast<int>(std::floor(run / leg));
  const float within = run / leg - static_cast<float>(legs);
  return engine::Evaluate(ease, legs % 2 == 0 ? within : 1.0f - within);
}

class PropsTest : public ::testing::Test, protected KitScene {
 protected:
  PropsTest() : KitScene(0.05f) { World().GetRandom().Seed(kSeed); }
  // Seconds the tweens made before the first frame have run after `frames` frames: they start
  // advancing in the frame after the one that made them.
  float Elapsed(int frames) const { return static_cast<float>(frames - 1) * 0.05f; }
};

TEST_F(PropsTest, SliderGoesFromMinusToPlusDistanceInOneDurationAndBackInTheNext) {
  engine::GameObject& slider = t.Create("Slider");
  slider.GetTransform().SetLocalPosition({7.0f, 1.0f, 5.0f});
  engine::GameObject& block = t.Create("Block");
  auto& loop = slider.AddComponent<MoveLocalLoop>();
  loop.target = &block.GetTransform();
  const float delay = kFirstDraws[0] * loop.moveDuration;

  t.Frame();
  EXPECT_EQ(block.GetTransform().LocalPosition(), engine::Vector3(-2.0f, 1.0f, 5.0f))
      << "y and z come from the slider's own object";
  for (int frame = 2; frame <= 80; ++frame) {
    t.Frame();
    const float expected = -2.0f + 4.0f * Yoyo(Elapsed(frame), delay, 1.0f, engine::Ease::Linear);
    ASSERT_NEAR(block.GetTransform().LocalPosition().x, expected, 1e-3f) << "frame " << frame;
    ASSERT_FLOAT_EQ(block.GetTransform().LocalPosition().y, 1.0f);
  }
}

TEST_F(PropsTest, HammersSquashOnTheGroundAndRiseUnsquashedAfterTheirOwnDelays) {
  const float delays[2] = {kFirstDraws[0], kFirstDraws[1]};  // in the order the hammers start
  engine::Transform* heads[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& head = t.Create("Head" + std::to_string(i));
    head.GetTransform().SetPosition({static_cast<float>(i) * 4.0f, 0.0f, 0.0f});
    head.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    head.GetTransform().SetRotation(engine::rotation::Euler({0.0f, 0.0f, 90.0f}));  // up is world -x
    t.Create("Hammer" + std::to_string(i)).AddComponent<HammerDrop>().hammer = &head.GetTransform();
    heads[i] = &head.GetTransform();
  }

  t.Frame();
  EXPECT_NEAR(heads[0]->LocalScale().x, 3.0f, 1e-5f);
  EXPECT_NEAR(heads[0]->LocalScale().y, 1.0f, 1e-5f);
  for (int frame = 2; frame <= 60; ++frame) {
    t.Frame();
    for (int i = 0; i < 2; ++i) {
      const float u = Yoyo(Elapsed(frame), delays[i], 0.5f, engine::Ease::InSine);
      const float closedX = static_cast<float>(i) * 4.0f;
      ASSERT_NEAR(heads[i]->Position().x, closedX - 3.0f * u, 1e-3f) << "hammer " << i << " frame " << frame;
      ASSERT_NEAR(heads[i]->LocalScale().y, 1.0f + 1.0f * u, 1e-3f) << "hammer " << i << " frame " << frame;
      ASSERT_NEAR(heads[i]->LocalScale().x, 3.0f - 1.0f * u, 1e-3f) << "hammer " << i << " frame " << frame;
    }
  }
}

TEST_F(PropsTest, PendulumSwingsFromMinusToPlusItsAngleAndBack) {
  engine::GameObject& bob = t.Create("Bob");
  auto& pendulum = t.Create("Pendulum").AddComponent<PendulumMotion>();
  pendulum.target = &bob.GetTransform();
  pendulum.oscillateBy = 30.0f;
  pendulum.ease = engine::Ease::Linear;

  auto angleZ = [&] {
    float z = bob.GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  t.Frame();
  EXPECT_NEAR(angleZ(), -30.0f, 1e-3f);
  for (int frame = 2; frame <= 50; ++frame) {
    t.Frame();
    const float expected = -30.0f + 60.0f * Yoyo(Elapsed(frame), 0.0f, 1.0f, engine::Ease::Linear);
    ASSERT_NEAR(angleZ(), expected, 0.05f) << "frame " << frame;
  }
}

TEST_F(PropsTest, PropsWithoutAutoStartWaitForTheirCall) {
  engine::GameObject& block = t.Create("Block");
  block.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
  auto& loop = t.Create("Slider").AddComponent<MoveLocalLoop>();
  loop.target = &block.GetTransform();
  loop.autoMove = false;
  t.Frames(30);
  EXPECT_EQ(block.GetTransform().LocalPosition().x, 0.5f);
  loop.StartAnimation();
  EXPECT_EQ(block.GetTransform().LocalPosition().x, -2.0f);
}

}  // namespace
}  // namespace kit_test
