#pragma once
// demo::Ticker: calls `onTick` once after `delay` seconds of game time, then every `period` seconds
// (never again when `period` is 0). It keeps its own clock, so pausing the object pauses the ticks.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace demo {

class Ticker : public engine::Behaviour {
 public:
  float delay = 1.0f;
  float period = 1.0f;
  std::function<void()> onTick;

  // Start, not Awake: the builder sets the fields after the component is added.
  void Start() override { untilNext_ = delay; }
  void Update() override {
    if (done_) return;
    untilNext_ -= GetWorld().GetTime().DeltaTime();
    // A long frame can cover several ticks; each one still counts.
    while (untilNext_ <= 0.0f && !done_) {
      if (onTick) onTick();
      done_ = period <= 0.0f;
      untilNext_ += period;
    }
  }

 private:
  float untilNext_ = 0.0f;
  bool done_ = false;
};

}  // namespace demo
