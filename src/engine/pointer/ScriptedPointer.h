#pragma once
// engine::ScriptedPointer: a pointer driven by a script, for tests and bots. Each step (press, move,
// release) takes effect at a chosen sample:
//   PointerWhen::NextFrame()   the next frame's sample (the default: "press now")
//   PointerWhen::AtFrame(n)    the sample of the frame whose Time::FrameCount() is n (the first frame is 1)
//   PointerWhen::AtTime(s)     the first sample at which the unscaled time has reached s seconds
// Steps that are due apply in the order they were given. One sample applies at most one change of the
// held flag, so that every press and every release is seen by the frame it lands on: Press() then
// Release() before a frame gives "went down" in that frame and "went up" in the next. Steps that wait
// behind such a change wait with it, in order. A step past its moment applies at the next sample.
#include <cstdint>
#include <vector>

#include "engine/pointer/PointerSource.h"

namespace engine {

struct PointerWhen {
  enum class Kind { NextFrame, Frame, Time };
  Kind kind = Kind::NextFrame;
  std::int64_t frame = 0;
  double seconds = 0.0;

  static PointerWhen NextFrame() { return {}; }
  static PointerWhen AtFrame(std::int64_t frame) { return {Kind::Frame, frame, 0.0}; }
  static PointerWhen AtTime(double seconds) { return {Kind::Time, 0, seconds}; }
};

class ScriptedPointer : public PointerSource {
 public:
  void Press(Vector2 position, PointerWhen when = PointerWhen::NextFrame());
  void MoveTo(Vector2 position, PointerWhen when = PointerWhen::NextFrame());
  void Release(PointerWhen when = PointerWhen::NextFrame());
  // A press at `frame` and its release at the frame after.
  void Tap(Vector2 position, std::int64_t frame);

  // No step is waiting.
  bool Done() const { return steps_.empty(); }
  const PointerSample& Current() const { return state_; }

  PointerSample Sample(const Time& time) override;

 private:
  enum class Action { Press, Move, Release };
  struct Step {
    Action action;
    Vector2 position;
    PointerWhen when;
  };

  static bool IsDue(const PointerWhen& when, const Time& time);
  bool FlipsHeld(const Step& step) const;
  void Apply(const Step& step);

  std::vector<Step> steps_;
  PointerSample state_;
};

}  // namespace engine
