#pragma once
// engine::HeadlessLoop: runs a World without a window: a fixed frame time (1/60 s unless told), as
// fast as the machine allows (the target frame rate is the desktop loop's business), until a limit
// is reached or RequestQuit() is called, then shuts down. Shutdown runs the hooks in the order they
// were added (the application's hook flushes the preferences), exactly once per run.
// The world's Random is seeded when the loop is made, so whatever is built before Run() already
// draws from the seeded sequence.
// Run() with no limit runs until a behaviour or hook calls RequestQuit() (a bot that is done).
// A loop runs once; running it again is a programming error (std::logic_error).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/World.h"

namespace engine {

// Frames, seconds, both (whichever comes first) or neither (until a quit request).
struct RunLimit {
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;  // unscaled; rounded up to whole frames

  static RunLimit Frames(std::int64_t n) { return {n, std::nullopt}; }
  static RunLimit Seconds(double s) { return {std::nullopt, s}; }
  static RunLimit UntilQuit() { return {std::nullopt, std::nullopt}; }

  // The most steps of `stepDt` a run may take (none: until a quit request). Both loops count the
  // same way, so --frames and --seconds mean the same steps in a window as headless.
  std::optional<std::int64_t> Steps(float stepDt) const;
};

struct RunSummary {
  std::int64_t frames = 0;
  double gameTime = 0.0;  // scaled game time of the world at the end
  double wallTime = 0.0;  // real seconds the run took
};

class HeadlessLoop {
 public:
  static constexpr float kDefaultFrameDt = 1.0f / 60.0f;

  HeadlessLoop(World& world, std::uint64_t seed, float frameDt = kDefaultFrameDt);

  // Hooks follow engine::CallbackList's rule: one added during the shutdown does not run.
  void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.Add(std::move(hook)); }
  // Ends the run after the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  float FrameDt() const { return frameDt_; }

  RunSummary Run(const RunLimit& limit);

 private:
  void Shutdown();

  World& world_;
  float frameDt_;
  CallbackList<void()> shutdownHooks_;
  bool quitRequested_ = false;
  bool ran_ = false;
};

}  // namespace engine
