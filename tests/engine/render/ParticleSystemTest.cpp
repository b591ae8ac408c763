/*
 * Steps particle systems through whole world frames and checks how many particles they hold, where
 * those fly and when the system ends. Most tests build their emitter with Make(), which stops the
 * freshly added component, sets it up and plays it again, and then advance the world by
 * quarter-second frames. A frame covers the time from its start up to, but not including, its end,
 * and the counts expected here depend on that. The rate and determinism tests create their own
 * worlds, because they vary the frame length or the random seed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

using engine::Vector3;
using engine::render::ParticleBurst;
using engine::render::ParticleShapeType;
using engine::render::ParticleStopAction;
using engine::render::ParticleStopBehavior;
using engine::render::ParticleSystem;

namespace {

// A quarter-second frame keeps every time in the tests exact in binary floats.
class ParticleSystemTest : public ::testing::Test {
 protected:
  explicit ParticleSystemTest(float dt = 0.25f) : t(dt) {}

  // Returns a playing system that emits nothing unless `setup` gives it bursts or a rate. `setup`
  // runs after the defaults, so it can override them, and before Play(), so the first frame
  // already sees its values.
  ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup = {}) {
    engine::GameObject& go = t.Create("Fx");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);  // it played on waking, with the defaults
    ps.looping = false;
    ps.rateOverTime = 0.0f;
    // Far longer than the runs here, so unless a test shortens it, the particle count equals the
    // number emitted.
    ps.startLifetime = 100.0f;
    if (setup) setup(ps);
    ps.Play();
    return ps;
  }

  test::TestWorld t;
};

struct BurstCase {
  const char* name;
  std::vector<ParticleBurst> bursts;
  bool looping;
  float duration;
  // Frames of 0.25 s each, so 8 frames are 2 s.
  int frames;
  int expected;
};

class ParticleBurstTest : public ParticleSystemTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, EmitsEachBurstItsCountWhenItsTimeComes) {
  const BurstCase& c = GetParam();
  ParticleSystem& ps = Make([&](ParticleSystem& p) {
    p.bursts = c.bursts;
    p.looping = c.looping;
    p.duration = c.duration;
  });
  t.Frames(c.frames);
  EXPECT_EQ(ps.ParticleCount(), c.expected);
}

// A burst at 0.5 s is not due after two frames, which cover 0 up to 0.5, but is after the third:
// 30, then 30 + 20 = 50. Looping for 8 frames runs four 0.5 s cycles, 4 * 5 = 20; the cycle that
// would begin at 2 s has not fired yet.
INSTANTIATE_TEST_SUITE_P(
    Bursts, ParticleBurstTest,
    ::testing::Values(BurstCase{"AtStartOnFirstFrame", {{0.0f, 30}}, false, 1.0f, 1, 30},
                      BurstCase{"LaterOneNotYet", {{0.0f, 30}, {0.5f, 20}}, false, 1.0f, 2, 30},
                      BurstCase{"LaterOneWhenReached", {{0.0f, 30}, {0.5f, 20}}, false, 1.0f, 3, 50},
                      BurstCase{"OnceWithoutLooping", {{0.0f, 5}}, false, 0.5f, 8, 5},
                      BurstCase{"EveryCycleWhenLooping", {{0.0f, 5}}, true, 0.5f, 8, 20}),
    [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
  const char* name;
  float frameDt;
  bool looping;
  float seconds;
  int expected;
};

// Not built on the fixture above, since each case needs a world with its own frame length.
class ParticleRateTest : public ::testing::TestWithParam<RateCase> {};

// 10 a second over a 2 s cycle is exactly 20, however the frames cut the cycle.
TEST_P(ParticleRateTest, EmitsRateTimesDurationPerCycle) {
  const RateCase& c = GetParam();
  test::TestWorld w(c.frameDt);
  auto& ps = w.Create("Fx").AddComponent<ParticleSystem>();
  ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
  ps.rateOverTime = 10.0f;
  ps.duration = 2.0f;
  ps.looping = c.looping;
  ps.startLifetime = 100.0f;
  ps.Play();
  w.Seconds(c.seconds);
  EXPECT_EQ(ps.ParticleCount(), c.expected);
}

// The one-shot cases run for 3 s, past the end of the 2 s cycle, so they also show that emission
// stops at 20. In the last case a single 5 s frame spans two and a half cycles and still owes 10 *
// 5 = 50.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{"Frames60", 1.0f / 60.0f, false, 3.0f, 20},
                                           RateCase{"Frames30", 1.0f / 30.0f, false, 3.0f, 20},
                                           RateCase{"UnevenFrames", 0.7f, false, 3.0f, 20},
                                           RateCase{"HalfCycle", 0.25f, false, 1.0f, 10},
                                           RateCase{"TwoLoopedCycles", 1.0f / 60.0f, true, 4.0f, 40},
                                           RateCase{"FrameLongerThanCycle", 5.0f, true, 5.0f, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndTheSystemThenStops) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.bursts = {{0.0f, 5}};
    p.duration = 0.5f;
    p.startLifetime = 1.0f;
  });
  t.Frame();  // born, age 0
  EXPECT_EQ(ps.ParticleCount(), 5);
  t.Frames(3);  // age 0.75
  EXPECT_EQ(ps.ParticleCount(), 5);
  EXPECT_FALSE(ps.IsEmitting());  // the 0.5 s cycle is over
  EXPECT_TRUE(ps.IsPlaying());    // but its particles still fly
  // The age now equals the lifetime exactly, which already counts as dead, and the system must
  // report itself stopped in that same frame.
  t.Frame();                      // age 1
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, NeverGrowsPastMaxParticles) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.maxParticles = 8;
    p.bursts = {{0.0f, 20}};
    p.rateOverTime = 40.0f;
    p.looping = true;
  });
  t.Frame();
  // Taken once the buffer is full, so that the later comparison catches a reallocation in any of
  // the following frames.
  const engine::render::ParticleVertex* buffer = ps.Vertices().data();
  EXPECT_EQ(ps.ParticleCount(), 8);
  t.Frames(20);
  EXPECT_EQ(ps.ParticleCount(), 8);
  EXPECT_EQ(ps.Vertices().size(), 8u);
  EXPECT_EQ(ps.Vertices().data(), buffer);  // the same buffer: nothing was reallocated
  // Emitting by hand is held to the same limit as bursts and rate.
  ps.Emit(3);
  EXPECT_EQ(ps.ParticleCount(), 8);
}

// Two emitters made one after the other in a fresh world (the second with `budget` particles);
// the positions of the first one's particles and the world's next random number.
struct Drawn {
  std::vector<Vector3> first;
  std::vector<Vector3> second;
  std::uint32_t worldNext = 0;
};

// Runs both emitters for one second in a world seeded with 42. With enough budget each ends with
// 16 from the burst and 8 from the rate, 24 in all.
Drawn Draw(ParticleShapeType shape, int budget) {
  test::TestWorld w(0.25f);
  w.World().GetRandom().Seed(42);
  Drawn out;
  ParticleSystem* systems[2] = {&w.Create("Fx").AddComponent<ParticleSystem>(),
                                &w.Create("Fx").AddComponent<ParticleSystem>()};
  systems[1]->maxParticles = budget;
  for (ParticleSystem* ps : systems) {
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->shape.shapeType = shape;
    ps->bursts = {{0.0f, 16}};
    ps->rateOverTime = 8.0f;
    ps->Play();
  }
  w.Frames(4);
  for (const auto& v : systems[0]->Vertices()) out.first.push_back(v.position);
  for (const auto& v : systems[1]->Vertices()) out.second.push_back(v.position);
  // Read last, because any draw the emitters had made from the world's generator would have moved
  // it on by now.
  out.worldNext = w.World().GetRandom().NextUInt();
  return out;
}

TEST(ParticleDeterminismTest, EachEmitterHasItsOwnStreamAndTheWorldsRandomIsLeftAlone) {
  // A generator with the same seed as the world in Draw() that nothing else touches: its first
  // number is what the world must still have to give.
  engine::Random untouched(42);
  const std::uint32_t worldFirst = untouched.NextUInt();
  for (ParticleShapeType shape : {ParticleShapeType::Cone, ParticleShapeType::Sphere}) {
    const Drawn full = Draw(shape, 1000);
    ASSERT_EQ(full.first.size(), 24u);
    EXPECT_EQ(full.first, Draw(shape, 1000).first);  // the same run draws the same particles
    EXPECT_NE(full.first, full.second);              // two emitters do not repeat each other
    // A smaller budget on the second emitter changes neither the first one nor the world.
    const Drawn small = Draw(shape, 2);
    // With room for only two particles this emitter may draw far fewer random numbers. If the
    // streams were shared, that would shift the first emitter's particles or the world's next
    // number.
    EXPECT_EQ(small.second.size(), 2u);
    EXPECT_EQ(small.first, full.first);
    EXPECT_EQ(full.worldNext, worldFirst);
    EXPECT_EQ(small.worldNext, worldFirst);
  }
}

TEST_F(ParticleSystemTest, StartColorsArePickedPerParticleFromTheList) {
  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};
  ParticleSystem& ps = Make([&](ParticleSystem& p) {
    p.startColors = {red, blue};
    p.bursts = {{0.0f, 60}};
  });
  t.Frame();
  ASSERT_EQ(ps.ParticleCount(), 60);
  int reds = 0, blues = 0;
  for (const auto& v : ps.Vertices()) {
    reds += v.color == red;
    blues += v.color == blue;
  }
  // The colours are compared exactly, so the sum reaches 60 only if every particle has one of the
  // two listed colours unmixed.
  EXPECT_EQ(reds + blues, 60) << "no particle keeps startColor";
  // An even pick averages 30 of each; the low bound leaves room for chance while still failing if
  // one colour is hardly used.
  EXPECT_GT(reds, 10);
  EXPECT_GT(blues, 10);
}

TEST_F(ParticleSystemTest, ParticlesLiveInWorldSpaceAlongTheShapeAndFall) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.shape.angle = 0.0f;
    p.shape.radius = 0.0f;  // a straight column from the origin of the object
    p.startSpeed = 4.0f;
    p.gravityModifier = 1.0f;
    p.bursts = {{0.0f, 1}};
    p.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    p.GetTransform().SetRotation(engine::rotation::Euler({0.0f, 90.0f, 0.0f}));  // forward is +x
  });
  t.Frame();
  ASSERT_EQ(ps.ParticleCount(), 1);
  // A new particle has age 0 and has not moved yet, so it sits exactly on the emitter.
  EXPECT_EQ(ps.Vertices()[0].position, Vector3(1.0f, 2.0f, 3.0f));
  ps.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});  // the emitter moves away: the particle does not
  t.Frame();
  // Gravity changes the velocity before the particle moves, so the first step already falls by
  // gravity * 0.25 * 0.25. Moving first would leave y at 2. Along x the step is 4 * 0.25 = 1, from
  // 1 to 2.
  const Vector3 v{4.0f, -ParticleSystem::kGravity * 0.25f, 0.0f};
  const Vector3 p = ps.Vertices()[0].position;
  EXPECT_NEAR(p.x, 1.0f + v.x * 0.25f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f + v.y * 0.25f, 1e-5f);
  EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, ShapesBoundWhereParticlesStartAndWhereTheyHead) {
  ParticleSystem& cone = Make([](ParticleSystem& p) {
    p.shape = {ParticleShapeType::Cone, 30.0f, 2.0f};
    p.bursts = {{0.0f, 200}};
  });
  ParticleSystem& ball = Make([](ParticleSystem& p) {
    p.shape = {ParticleShapeType::Sphere, 0.0f, 3.0f};
    p.bursts = {{0.0f, 200}};
  });
  // One frame only: the particles are still at age 0, so their positions are their starting
  // points.
  t.Frame();
  const float cos30 = std::cos(glm::radians(30.0f));
  for (int i = 0; i < cone.ParticleCount(); ++i) {
    const Vector3 at = cone.Vertices()[static_cast<std::size_t>(i)].position;
    const Vector3 dir = glm::normalize(cone.VelocityOf(i));
    EXPECT_LE(glm::length(at), 2.0f + 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-6f);
    // The angle is measured from the axis to the side of the cone, so a unit direction within 30
    // degrees of +z has z of at least cos 30, about 0.866.
    EXPECT_GE(dir.z, cos30 - 1e-4f);
    EXPECT_NEAR(glm::length(cone.VelocityOf(i)), cone.startSpeed, 1e-3f);
  }
  for (int i = 0; i < ball.ParticleCount(); ++i) {
    const Vector3 at = ball.Vertices()[static_cast<std::size_t>(i)].position;
    EXPECT_LE(glm::length(at), 3.0f + 1e-4f);
    // The small negative margin admits a particle starting almost at the centre, where the product
    // is close to zero.
    EXPECT_GT(glm::dot(at, ball.VelocityOf(i)), -1e-4f);  // outwards
  }
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsTheParticlesInFlight) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.bursts = {{0.0f, 4}};
    p.rateOverTime = 4.0f;
    p.looping = true;
  });
  t.Frames(2);
  const int before = ps.ParticleCount();
  // At 4 a second, the next four frames would add four particles if emission went on. Unlike a
  // cycle that runs out, an explicit stop ends IsPlaying() at once while particles are still in
  // flight.
  ps.Stop();
  t.Frames(4);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  EXPECT_EQ(ps.ParticleCount(), before);
  ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopActionRunsOnceTheLastParticleHasDied) {
  ParticleSystem& destroyed = Make([](ParticleSystem& p) {
    p.bursts = {{0.0f, 3}};
    p.duration = 0.25f;
    p.startLifetime = 0.5f;
    p.stopAction = ParticleStopAction::Destroy;
  });
  ParticleSystem& disabled = Make([](ParticleSystem& p) {
    p.rateOverTime = 8.0f;
    p.looping = true;
    p.startLifetime = 0.5f;
    p.stopAction = ParticleStopAction::Disable;
  });
  // A Ref turns false when its object is destroyed, so it can be tested afterwards; the plain
  // reference `destroyed` must not be used once that has happened.
  engine::Ref<engine::GameObject> destroyedObject(destroyed.GetGameObject());
  engine::GameObject& disabledObject = disabled.GetGameObject();
  // The burst is born in frame 1 at age 0 and is 0.25 s old in frame 2. It reaches its 0.5 s
  // lifetime in frame 3, which triggers the action.
  t.Frames(2);
  EXPECT_TRUE(destroyedObject);  // its particles are still in flight
  t.Frames(2);
  EXPECT_FALSE(destroyedObject);
  EXPECT_TRUE(disabledObject.ActiveSelf());  // a looping system only stops when told
  disabled.Stop();
  // Particles born just before the stop need two more frames to reach 0.5 s; the third leaves a
  // frame to spare.
  t.Frames(3);
  EXPECT_FALSE(disabledObject.ActiveSelf());
}

}  // namespace
