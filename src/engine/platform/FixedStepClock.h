#pragma once
// engine::FixedStepClock: turns the real time between a window's frames into a whole number of fixed
// simulation steps, so the world steps by exactly the same frame time in a window as headless and a
// recording plays the same there as in a test.
//
// Advance(realSeconds) adds the time to what is pending and returns how many steps are due (each one
// StepDt() long), at most MaxSteps(). What a stall leaves beyond that is dropped, not caught up
// later: a slow frame never asks the next one for more work than it could do itself, so the game
// slows down instead of spiralling. The remainder below one step carries to the next frame.
// A step is due a little early (Slack(): an eighth of a step): vsync's frames wobble around the
// step's length, and without it a frame of 16.6 ms would step 0 and the next 2 times.
// Reset() drops what is pending (a window coming back from a pause resumes without a burst).
namespace engine {

class FixedStepClock {
 public:
  static constexpr float kDefaultStepDt = 1.0f / 60.0f;
  static constexpr int kDefaultMaxSteps = 5;  // full speed down to 12 frames a second

  // Throws std::invalid_argument for a step of 0 s or less, or fewer than one step a frame.
  explicit FixedStepClock(float stepDt = kDefaultStepDt, int maxSteps = kDefaultMaxSteps);

  int Advance(double realSeconds);
  void Reset() { pending_ = 0.0; }

  float StepDt() const { return stepDt_; }
  int MaxSteps() const { return maxSteps_; }
  double Slack() const { return stepDt_ / 8.0; }
  // Real time waiting for the next step; negative by up to Slack() after an early step.
  double Pending() const { return pending_; }

 private:
  float stepDt_;
  int maxSteps_;
  double pending_ = 0.0;
};

}  // namespace engine
