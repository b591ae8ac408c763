#pragma once
// The waits a routine can co_await (engine/routine/Routine.h):
//
//   co_await NextFrame();                   resume in the next frame
//   co_await WaitForSeconds(s);             s seconds of game time (scaled; time scale 0 holds it)
//   co_await WaitForSecondsRealtime(s);     s seconds of real time (unscaled)
//   co_await WaitUntil([&] { return ...; }); go on once the condition holds
//   co_await handle;                        a RoutineHandle: go on once that routine has ended
//
// The rule for all of them: a routine that waits is resumed at the earliest in the frame after the
// one it started waiting in, in the Routines phase (after Update), and from then on is checked once
// per frame. So WaitForSeconds(0) lasts one frame, and 1 s at time scale 0.5 lasts 2 s of real time.
// Two waits never wait: WaitUntil whose condition already holds, and a handle whose routine has
// already ended (or never existed) go on at once. A routine that waits for itself is an error.
//
// These are a small family of tiny awaitable types, kept in one header on purpose.
#include <utility>
#include "engine/routine/Coroutine.h"

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class RoutineScheduler;

namespace detail {
// False when `other` is not running (go on at once); throws when it is the waiting routine itself.
bool MayWaitFor(Routine::Handle waiting, RoutineHandle other);
bool IsRunning(const RoutineScheduler& scheduler, RoutineHandle routine);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineStep::Suspend(h, RoutineWaitKind::Frame);
  }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWaitKind::GameTime, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWaitKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

// The condition lives in the waiting routine's frame; the scheduler calls it through a plain
// function pointer, so waiting on it allocates nothing.
template <class Condition>
class WaitUntil {
 public:
  explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}
  bool await_ready() { return static_cast<bool>(condition_()); }
  void await_suspend(Routine::Handle h) { detail::SuspendUntil(h, {&Test, this}); }
  void await_resume() const noexcept {}

 private:
  static bool Test(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->condition_()); }
  Condition condition_;
};

class WaitForRoutine {
 public:
  explicit WaitForRoutine(RoutineHandle other) : other_(other) {}
  bool await_ready() const noexcept { return !other_; }
  bool await_suspend(Routine::Handle h) {
    if (!detail::MayWaitFor(h, other_)) return false;
    scheduler_ = detail::RoutineStep::current.scheduler;
    detail::SuspendUntil(h, {&Ended, this});
    return true;
  }
  void await_resume() const noexcept {}

 private:
  static bool Ended(void* self) {
    const auto* wait = static_cast<const WaitForRoutine*>(self);
    return !detail::IsRunning(*wait->scheduler_, wait->other_);
  }
  RoutineHandle other_;
  const RoutineScheduler* scheduler_ = nullptr;
};

inline WaitForRoutine operator co_await(RoutineHandle other) noexcept { return WaitForRoutine(other); }

}  // namespace engine
