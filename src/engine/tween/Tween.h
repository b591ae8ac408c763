#pragma once
// engine::Tween: a handle to one running tween of a TweenManager (a value; copy it freely).
// A tween maps its elapsed time to t in [0, 1], eases t and writes the eased value to its target.
// Configure it right after creating it, in the same call chain:
//   tweens.LocalMove(door, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete(fn);
// Once the tween has ended (completed, killed, or its target destroyed) the handle reads as
// inactive and every call on it does nothing, so holding on to a finished tween is harmless.
// Callbacks run inside the frame's tween phase (or inside Kill(true)), never after the target or
// the linked object is gone.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenManager;

class Tween {
 public:
  Tween() = default;

  // Running, waiting for its delay, or paused.
  bool IsActive() const;
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  // A curve of our own: f(0) should be 0 and f(1) should be 1.
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetDelay(float seconds);
  // `loops` plays in all (-1: endless). A tween inside a sequence cannot loop endlessly.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the value the tween starts from.
  Tween& SetRelative(bool relative = true);
  // Advances in real time, ignoring the time scale (menus while the game is paused).
  Tween& SetUnscaled(bool unscaled = true);
  // Ends the tween silently when `object` is destroyed too (the owner of a callback).
  Tween& LinkTo(const Object& object);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween& OnUpdate(std::function<void()> callback);        // after every frame's write

  // Sends a running float tween (Field, or Float) off again toward `to`: it starts over from the
  // value its target has then, as a new tween made now would, keeping its duration, ease, delay,
  // loops and callbacks, and its place in the frame. False, and nothing changes, for a tween that
  // has ended, is relative, is part of a sequence or animates something else: make a new one then.
  bool Retarget(float to);

  void Pause();
  void Play();
  // Stops the tween. With `complete` it first jumps to its end value (the end of its last loop;
  // the end value for endless loops) and runs its completion.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // One loop, without the delay.
  float Duration() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenManager;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
