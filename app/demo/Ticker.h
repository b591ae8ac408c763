#pragma once
// demo::Ticker: raises a counter once after `delay` seconds of game time, then every `period`
// seconds, through the runtime's repeated calls.
#include "demo/Counter.h"
#include "engine/core/Behaviour.h"

namespace demo {

class Ticker : public engine::Behaviour {
 public:
  float delay = 0.5f;
  float period = 1.0f;
  engine::Ref<Counter> counter;

  void Start() override { InvokeRepeating(&Ticker::Tick, delay, period); }

 private:
  void Tick() {
    if (Counter* c = counter.Get()) c->Add();
  }
};

}  // namespace demo
