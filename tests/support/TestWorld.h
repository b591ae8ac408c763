#pragma once
// TestWorld: the harness of the runtime's tests. A World stepped with a fixed frame time (1/60 s by
// default), with every log line captured. Later rooms add their own helpers beside it.
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace test {

class TestWorld {
 public:
  explicit TestWorld(float frameDt = 1.0f / 60.0f) : frameDt_(frameDt) {}

  engine::World& World() { return world_; }
  engine::LogCapture& Log() { return log_; }
  float FrameDt() const { return frameDt_; }

  void Frame() { world_.Step(frameDt_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps until `seconds` of unscaled time have passed (rounded up to whole frames).
  void Seconds(float seconds) { world_.StepSeconds(seconds, frameDt_); }
  // Steps until the condition holds; false when it did not within maxFrames.
  bool Until(const std::function<bool()>& condition, int maxFrames = 10000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }

  engine::GameObject& Create(std::string name, engine::Transform* parent = nullptr) {
    return world_.CreateObject(std::move(name), {.parent = parent});
  }

 private:
  engine::LogCapture log_;  // declared first: captures what the world logs while it is torn down
  float frameDt_;
  engine::World world_;
};

}  // namespace test
