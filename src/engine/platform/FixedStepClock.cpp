#include "engine/platform/FixedStepClock.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

FixedStepClock::FixedStepClock(float stepDt, int maxSteps) : stepDt_(stepDt), maxSteps_(maxSteps) {
  if (!(stepDt > 0.0f)) throw std::invalid_argument("FixedStepClock needs a step above 0 seconds");
  if (maxSteps < 1) throw std::invalid_argument("FixedStepClock needs at least one step a frame");
}

int FixedStepClock::Advance(double realSeconds) {
  pending_ += std::max(0.0, realSeconds);
  int steps = 0;
  while (steps < maxSteps_ && pending_ + Slack() >= stepDt_) {
    pending_ -= stepDt_;
    ++steps;
  }
  // A stall: more was due than one frame may take, and the rest of it is gone.
  if (steps == maxSteps_ && pending_ + Slack() >= stepDt_) pending_ = 0.0;
  return steps;
}

}  // namespace engine
