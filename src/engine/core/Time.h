#pragma once
// engine::Time: the clock of one World. Game time is scaled by the time scale; unscaled time and
// real time are not. Headless, real time advances with the frames (deterministic); the desktop
// front-end sets it from the system clock.
#include <cstdint>

namespace engine {

class Time {
 public:
  float DeltaTime() const { return deltaTime_; }                  // scaled frame time
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // real frame time
  float GameTime() const { return static_cast<float>(gameTime_); }
  float UnscaledTime() const { return static_cast<float>(unscaledTime_); }
  // Full precision, for schedulers that keep due times over a long session.
  double GameTimePrecise() const { return gameTime_; }
  double RealtimeSinceStartup() const { return realtime_; }
  std::int64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Frames per second the front-end aims for; -1 means "as fast as possible".
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : fixedDeltaTime_; }
  // Most fixed steps run in one frame; the rest of a long frame is dropped, not caught up later.
  int MaxFixedStepsPerFrame() const { return maxFixedSteps_; }
  void SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps > 0 ? steps : 1; }
  // Inside FixedUpdate and physics callbacks DeltaTime() reads the fixed step.
  bool InFixedStep() const { return inFixedStep_; }

  // Set by a front-end that measures real time itself; otherwise real time follows the frames.
  void SetRealtimeSinceStartup(double seconds) {
    realtime_ = seconds;
    externalRealtime_ = true;
  }

 private:
  friend class World;

  void BeginFrame(float unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    gameTime_ += deltaTime_;
    if (!externalRealtime_) realtime_ += unscaledDt;
    ++frameCount_;
  }

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtime_ = 0.0;
  std::int64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
  float fixedDeltaTime_ = 0.02f;
  int maxFixedSteps_ = 8;
  double fixedAccumulator_ = 0.0;
  bool inFixedStep_ = false;
  bool externalRealtime_ = false;
};

}  // namespace engine
