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

  // Set as a nested routine's continuation while its awaiter runs its first step without symmetric
  // transfer: the awaiter is still on the stack and goes on by itself when that step ends it.
  static std::coroutine_handle<> Starting() noexcept { return std::noop_coroutine(); }

  // Without tail calls (kRoutineTailCalls) control passes between routines by plain calls; the
  // stack then grows only by the nesting depth.
  template <bool Transfer>
  struct FinalAwaiterOf {
    bool await_ready() const noexcept { return false; }
    auto await_suspend(Handle h) noexcept {
      std::coroutine_handle<> next = h.promise().continuation;
      if constexpr (Transfer) {
        // Hands control straight back to the awaiting routine, so nesting costs no extra frame.
        if (next) return next;
        detail::RoutineStep::current.step->finish = true;  // the outermost frame: tell the scheduler
        return std::coroutine_handle<>(std::noop_coroutine());
      } else {
        if (next.address() == Starting().address()) return;  // ended inside its first step
        if (next) {
          // Ended in a later step, resumed by the scheduler: the awaiting routine goes on now. It
          // destroys this frame when it leaves its co_await, so nothing here is touched after.
          next.resume();
          return;
        }
        detail::RoutineStep::current.step->finish = true;
      }
    }
    void await_resume() const noexcept {}
  };
  using FinalAwaiter = FinalAwaiterOf<kRoutineTailCalls>;

  // Owns the nested frame for as long as the outer routine waits on it.
  template <bool Transfer>
  class NestedAwaiterOf {
   public:
    explicit NestedAwaiterOf(Handle child) : child_(child) {}
    NestedAwaiterOf(NestedAwaiterOf&& other) noexcept : child_(std::exchange(other.child_, {})) {}
    NestedAwaiterOf& operator=(NestedAwaiterOf&&) = delete;
    ~NestedAwaiterOf() {
      if (child_) child_.destroy();
    }
    bool await_ready() const noexcept { return !child_; }
    auto await_suspend(Handle outer) noexcept {
      if constexpr (Transfer) {
        child_.promise().continuation = outer;
        return std::coroutine_handle<>(child_);
      } else {
        // Runs the nested routine's first step now; the outer one waits only if that step suspends.
        child_.promise().continuation = Starting();
        child_.resume();  // never throws: the promise keeps the exception
        if (child_.done()) return false;
        child_.promise().continuation = outer;
        return true;
      }
    }
    void await_resume() const {
      if (child_ && child_.promise().error) std::rethrow_exception(child_.promise().error);
    }

   private:
    Handle child_;
  };
  using NestedAwaiter = NestedAwaiterOf<kRoutineTailCalls>;

  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

}  // namespace engine
