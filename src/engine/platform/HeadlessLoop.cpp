#include "engine/platform/HeadlessLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace engine {

HeadlessLoop::HeadlessLoop(World& world, std::uint64_t seed, float frameDt)
    : world_(world), frameDt_(frameDt) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(frameDt > 0.0f)) throw std::invalid_argument("HeadlessLoop needs a frame time above 0 seconds");
  world_.GetRandom().Seed(seed);
}

RunSummary HeadlessLoop::Run(const RunLimit& limit) {
  if (ran_) throw std::logic_error("HeadlessLoop::Run called twice; make a new loop for another run");
  ran_ = true;
  const auto budget = limit.Steps(frameDt_);
  const auto started = std::chrono::steady_clock::now();
  RunSummary summary;
  while (!quitRequested_ && (!budget || summary.frames < *budget)) {
    world_.Step(frameDt_);
    ++summary.frames;
  }
  Shutdown();
  summary.gameTime = world_.GetTime().GameTime();
  summary.wallTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return summary;
}

std::optional<std::int64_t> RunLimit::Steps(float stepDt) const {
  std::optional<std::int64_t> budget = frames;
  if (seconds) {
    // The same rounding as World::StepSeconds: 1 s at 1/60 s is 60 frames, not 61. More than a
    // step count holds is no limit (and must not wrap round to none).
    constexpr double kMost = 9.0e18;
    const auto steps = static_cast<std::int64_t>(std::min(kMost, std::ceil(*seconds / stepDt - 1e-4)));
    budget = budget ? std::min(*budget, steps) : steps;
  }
  return budget;
}

void HeadlessLoop::Shutdown() { shutdownHooks_.Invoke(); }

}  // namespace engine
