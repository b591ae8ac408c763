// DesktopLoop::Run on the desktop: the loop is ours, paced by vsync and the target frame rate, and
// returns when the run is over. The browser build has its own (web/DesktopLoopRun.cpp): there the
// page calls each frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/platform/DesktopLoop.h"

namespace engine {

RunSummary DesktopLoop::Run(const RunLimit& limit) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  SetStepBudget(limit.Steps(clock_.StepDt()));
  auto last = Clock::now();
  // The first frame steps once: the world starts as headless, without waiting a frame's time.
  float dt = clock_.StepDt();
  const int unpaced = options_.stepsPerFrame;
  while (Frame(dt)) {
    if (unpaced > 0) {
      dt = static_cast<float>(unpaced) * clock_.StepDt();
      continue;
    }
    // Keep to the target frame rate (vsync usually does it already).
    const int target = world_.GetTime().TargetFrameRate();
    if (target > 0) {
      const auto due =
          last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      const auto now = Clock::now();
      if (now < due)
        SDL_Delay(
            static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
    }
    const auto now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
  if (options_.renderStats) std::printf("%s\n", renderStats_.Summary().c_str());
  // The last frame is still in the back buffer's copy: draw it again for the file.
  if (!options_.screenshot.empty()) {
    Draw();
    WriteScreenshot(options_.screenshot);
  }
  Shutdown();
  RunSummary summary;
  summary.frames = steps_;
  summary.gameTime = world_.GetTime().GameTime();
  summary.wallTime = std::chrono::duration<double>(Clock::now() - started).count();
  return summary;
}

}  // namespace engine
