#pragma once
// engine::Routine: a routine over frames, written as a C++20 coroutine that returns Routine.
//
//   engine::Routine Door::CR_Open() {
//     while (!unlocked) co_await engine::NextFrame();
//     co_await engine::WaitForSeconds(0.5f);   // game time
//     co_await CR_Swing();                     // a nested routine: runs now, we go on when it ends
//   }
//   ...
//   StartRoutine(CR_Open());                   // on a Behaviour; the first step runs inside this call
//
// Game code names its routines CR_... or ...Routine.
//
// A Routine owns a coroutine frame that has not started yet: calling the routine function runs
// nothing. It is either started on a behaviour (Behaviour::StartRoutine hands it to the world's
// RoutineScheduler) or awaited inside another routine, which runs it at once as part of that routine:
// the awaiting routine goes on in the same frame as the nested one ends, and stopping the outer one
// ends both. The waits of RoutineWaits.h work only inside a routine run this way.
//
// The frame is allocated once, when the routine function is called; resuming allocates nothing. The
// frame holds only what a nested routine needs (who awaits it, its exception): where the routine
// waits is kept by the scheduler (RoutineStep.h), so a small routine's frame fits one cache line.
// An exception that leaves a routine ends it and reaches the awaiting routine (nested), the caller
// of StartRoutine (first step) or the log (later steps).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include "engine/routine/Coroutine.h"

#include "engine/core/BlockPool.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineStep.h"

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Frames live in the block pool: routines started together sit together, and a routine started
    // again and again reuses the same block.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Release(frame, size); }

    std::coroutine_handle<> continuation;  // the routine awaiting this one, when nested
    std::exception_ptr error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // False once started or moved from.
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine inside another one runs it as a nested routine (see above).
  auto operator co_await() && noexcept { return NestedAwaiter(Release()); }

 private:
  friend class RoutineScheduler;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    // Hands control straight back to the awaiting routine, so nesting costs no extra frame.
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      if (auto next = h.promise().continuation) return next;
      detail::RoutineStep::current.step->finish = true;  // the outermost frame: tell the scheduler
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  // Owns the nested frame for as long as the outer routine waits on it.
  class NestedAwaiter {
   public:
    explicit NestedAwaiter(Handle child) : child_(child) {}
    NestedAwaiter(NestedAwaiter&& other) noexcept : child_(std::exchange(other.child_, {})) {}
    NestedAwaiter& operator=(NestedAwaiter&&) = delete;
    ~NestedAwaiter() {
      if (child_) child_.destroy();
    }
    bool await_ready() const noexcept { return !child_; }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept {
      child_.promise().continuation = outer;
      return child_;
    }
    void await_resume() const {
      if (child_ && child_.promise().error) std::rethrow_exception(child_.promise().error);
    }

   private:
    Handle child_;
  };

  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

}  // namespace engine
