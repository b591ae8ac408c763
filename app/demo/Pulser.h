#pragma once
// demo::Pulser: a routine that, every `interval` seconds of game time, grows its object to
// `peakScale` and lets it shrink back over a few frames.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace demo {

class Pulser : public engine::Behaviour {
 public:
  float interval = 2.0f;
  float peakScale = 1.5f;
  int pulses = 0;

  void Start() override { StartRoutine(CR_Pulse()); }

 private:
  engine::Routine CR_Pulse() {
    for (;;) {
      co_await engine::WaitForSeconds(interval);
      ++pulses;
      for (float s = peakScale; s > 1.0f; s -= 0.1f) {
        GetTransform().SetLocalScale(engine::Vector3(s));
        co_await engine::NextFrame();
      }
      GetTransform().SetLocalScale(engine::Vector3(1.0f));
    }
  }
};

}  // namespace demo
