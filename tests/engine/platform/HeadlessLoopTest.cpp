/*
 * Runs worlds without a window and checks when a run stops, what its summary reports and what
 * happens around its end. Each limit case goes through one test body, which compares the loop's
 * summary with the world's own clock. The remaining tests cover a quit asked for from inside a
 * frame, the shutdown hooks, the seeding done by the constructor and a refused frame time.
 */
#include "engine/platform/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace {

using engine::HeadlessLoop;
using engine::RunLimit;

// The last two fields are the expected results, worked out by hand for steps of 1/60 second.
struct LimitCase {
  const char* name;
  RunLimit limit;
  float timeScale;
  std::int64_t frames;
  double gameTime;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class HeadlessLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HeadlessLimits, RunTheFramesTheLimitAsksFor) {
  const LimitCase& c = GetParam();
  engine::World world;
  world.GetTime().SetTimeScale(c.timeScale);
  // No frame time is passed, so the 1/60 second checked below is the loop's default.
  HeadlessLoop loop(world, 1);
  const auto before = std::chrono::steady_clock::now();
  const engine::RunSummary summary = loop.Run(c.limit);
  const double outside = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  EXPECT_EQ(summary.frames, c.frames);
  EXPECT_EQ(world.GetTime().FrameCount(), c.frames);
  EXPECT_NEAR(summary.gameTime, c.gameTime, 1e-3);
  EXPECT_NEAR(world.GetTime().UnscaledDeltaTime(), 1.0f / 60.0f, 1e-7);
  // Real seconds of the run itself: measured, and within the time measured around it.
  EXPECT_GT(summary.wallTime, 0.0);
  // The outer clock readings enclose the whole call to Run, so the loop's own measurement cannot
  // exceed them.
  EXPECT_LE(summary.wallTime, outside);
}

// A seconds limit becomes whole frames, rounded up: 0.51 * 60 = 30.6 gives 31 frames and 31/60 s
// of game time. When both limits are set the nearer one wins: 5 s would be 300 frames, so 10
// frames end the run first. At half scale, 120 frames of 1/60 s make 1 s of game time.
INSTANTIATE_TEST_SUITE_P(
    Limits, HeadlessLimits,
    ::testing::Values(LimitCase{"Frames", RunLimit::Frames(600), 1.0f, 600, 10.0},
                      LimitCase{"Seconds", RunLimit::Seconds(1.0), 1.0f, 60, 1.0},
                      LimitCase{"SecondsRoundUp", RunLimit::Seconds(0.51), 1.0f, 31, 31.0 / 60.0},
                      LimitCase{"FramesFirst", {10, 5.0}, 1.0f, 10, 10.0 / 60.0},
                      LimitCase{"SecondsFirst", {1000, 0.5}, 1.0f, 30, 0.5},
                      // More seconds than steps can count: as good as no limit on seconds.
                      LimitCase{"SecondsBeyondCounting", {10, 1e300}, 1.0f, 10, 10.0 / 60.0},
                      LimitCase{"GameTimeFollowsTheScale", RunLimit::Frames(120), 0.5f, 120, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

class QuitAt : public engine::Behaviour {
 public:
  HeadlessLoop* loop = nullptr;
  std::int64_t frame = 0;
  void Update() override {
    // The frame count already includes the frame being updated, so a request made at count 7 lets
    // frame 7 finish and no eighth begins.
    if (GetWorld().GetTime().FrameCount() == frame) loop->RequestQuit();
  }
};

TEST(HeadlessLoop, AQuitRequestEndsTheRunAfterThatFrameAndShutdownRunsOnce) {
  engine::World world;
  HeadlessLoop loop(world, 1);
  auto& quitter = world.CreateObject("Quitter").AddComponent<QuitAt>();
  quitter.loop = &loop;
  quitter.frame = 7;
  std::vector<std::int64_t> shutdowns;
  // Hooks run inside Run, in the order they were added: this one records 7, the next -1.
  loop.AddShutdownHook([&] { shutdowns.push_back(world.GetTime().FrameCount()); });
  loop.AddShutdownHook([&] {
    shutdowns.push_back(-1);
    // Hooks added while the hooks are running are not called, so no -2 may show up in the result.
    for (int i = 0; i < 20; ++i) loop.AddShutdownHook([&] { shutdowns.push_back(-2); });  // too late
  });

  const auto summary = loop.Run(RunLimit::UntilQuit());
  EXPECT_EQ(summary.frames, 7);
  EXPECT_EQ(shutdowns, (std::vector<std::int64_t>{7, -1}));
  // A loop is good for one run; a second call throws instead of stepping the world again.
  EXPECT_THROW(loop.Run(RunLimit::Frames(1)), std::logic_error);
}

TEST(HeadlessLoop, SeedsTheWorldsRandomWhenMade) {
  engine::World a, b, c;
  HeadlessLoop first(a, 42), second(b, 42), other(c, 43);
  // A bare generator with the same seed pins the exact sequence, so the constructor must seed the
  // world with the number as given. Run is not needed for that.
  engine::Random expected(42);
  std::vector<std::uint32_t> seqA, seqB, seqC, seqExpected;
  for (int i = 0; i < 4; ++i) {
    seqA.push_back(a.GetRandom().NextUInt());
    seqB.push_back(b.GetRandom().NextUInt());
    seqC.push_back(c.GetRandom().NextUInt());
    seqExpected.push_back(expected.NextUInt());
  }
  EXPECT_EQ(seqA, seqExpected);
  EXPECT_EQ(seqA, seqB);
  EXPECT_NE(seqA, seqC);
}

TEST(HeadlessLoop, RefusesAFrameTimeOfZero) {
  engine::World world;
  EXPECT_THROW(HeadlessLoop(world, 1, 0.0f), std::invalid_argument);
}

}  // namespace
