#pragma once
// demo::Counter: a number that goes up, with a log line every `logEvery` counts (0: silent).
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace demo {

class Counter : public engine::Component {
 public:
  int logEvery = 0;

  int Value() const { return value_; }
  void Add() {
    ++value_;
    if (logEvery > 0 && value_ % logEvery == 0) engine::Log::Info("Demo: counter at {}", value_);
  }

 private:
  int value_ = 0;
};

}  // namespace demo
