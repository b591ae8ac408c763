#pragma once
// engine::detail::RoutineStep: where one started routine stands, as its scheduler sees it each
// frame. Internal to the routine room.
//
// The scheduler keeps these 16-byte records in start order in one dense array, so the per-frame pass
// reads them one after another and touches a routine's frame only to resume it. The waits write
// into the record of the routine being resumed, found through RoutineStep::current, which the
// scheduler sets around every resume: a routine's code runs only inside such a resume (the first
// step inside Start, later steps in the pass, nested routines inside their parent's steps), so a
// wait never needs a pointer of its own to its routine's record, and the frame stays small.
//
// The record lives in a vector that may grow while a step runs (the step may start routines), so
// `current` also names its scheduler: a resume that interrupts another notes the outer record's
// index there and restores the outer record from it.
#include <cstdint>
#include "engine/routine/Coroutine.h"

namespace engine {

class RoutineScheduler;

enum class RoutineWaitKind : std::uint8_t { None, Frame, GameTime, RealTime, Condition };

namespace detail {

// The condition of a WaitUntil (or of a wait for another routine).
struct RoutineCondition {
  bool (*test)(void*);
  void* context;
};

struct RoutineStep {
  std::coroutine_handle<> leaf;  // the innermost frame, resumed next; null: a free record
  std::uint32_t slot = 0;        // the routine's slot in the scheduler
  RoutineWaitKind kind = RoutineWaitKind::None;
  bool running = false;  // its step is on the call stack
  // Release it once the step returns: it was stopped while running, or its outermost frame has
  // returned (or thrown).
  bool finish = false;

  // The routine being resumed. Saved and restored one field at a time: copying it whole through
  // vector registers reads back stores of other widths, which stalls every resume.
  struct Current {
    RoutineStep* step = nullptr;
    RoutineScheduler* scheduler = nullptr;
  };
  static thread_local Current current;

  // A wait that needs nothing but the frame to come.
  static void Suspend(std::coroutine_handle<> leaf, RoutineWaitKind kind) noexcept {
    RoutineStep& step = *current.step;
    step.leaf = leaf;
    step.kind = kind;
  }
};

inline thread_local constinit RoutineStep::Current RoutineStep::current{};

// The waits that need more than a kind; they keep their data with the scheduler (RoutineWaits.cpp).
void SuspendFor(std::coroutine_handle<> leaf, RoutineWaitKind clock, float seconds);
void SuspendUntil(std::coroutine_handle<> leaf, RoutineCondition condition);

}  // namespace detail
}  // namespace engine
