#pragma once
// engine::Sequence: a tween made of other tweens and callbacks placed on one timeline. Build it
// in the frame it is created: each added tween must be fresh (not started, configured already,
// not in another sequence), since its place on the timeline is computed from its delay, duration
// and loops when it is added. The sequence then owns it: control the sequence, not its parts
// (killing a part's target still ends that part). A sequence is itself a tween: it can be
// delayed, looped (a Restart loop rewinds every part), paused and killed.
// Callbacks fire when the timeline passes their time going forwards.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline so far.
  Sequence& Append(Tween tween);
  // At the same time as the tween added last.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenManager;
  using Tween::Tween;
  TweenManager& Manager() const;
};

}  // namespace engine
