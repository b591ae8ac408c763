#pragma once
// engine::RoutineScheduler: runs the routines of one world (a world module). Behaviours start and
// stop routines through Behaviour::StartRoutine / StopRoutine / StopAllRoutines; this is the
// machinery behind them.
//
// Promises:
// - Start runs the routine's first step inside the call, up to its first wait (or its end).
// - Every frame, in the Routines phase (after Update), each waiting routine whose wait is over is
//   resumed once, in start order. Routines started during the phase have done their first step and
//   are first resumed in the next frame (see RoutineWaits.h for the waits).
// - A routine ends when it returns, when it is stopped, when its behaviour is destroyed, and when
//   the behaviour's object is destroyed or deactivated. An ended routine is never resumed again and
//   its frame is released at once; a routine that is running when it is stopped (it stopped itself,
//   or destroyed its own object) goes on to its next wait and is released there.
// - No allocation per resume: records live in a reused slot array, the start order in a reused list.
// - Ending is heard, not polled: the owner's deactivation and destruction stop its routines
//   (Behaviour), so the pass checks nothing about owners.
// - An exception that leaves the first step reaches the caller of Start; one that leaves a later
//   step ends the routine and is logged as an error with the behaviour's name.
// Needs: main thread only, like the world.
#include <cstdint>
#include <vector>
#include "engine/routine/Coroutine.h"

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineStep.h"

namespace engine {

class RoutineScheduler final : public WorldModule {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAll(Behaviour& owner);
  bool IsRunning(RoutineHandle routine) const;
  // The behaviour a running routine belongs to, or nullptr.
  Behaviour* OwnerOf(RoutineHandle routine) const;
  std::size_t RunningCount() const { return running_; }

  // Used by `co_await handle` (RoutineWaits.h): false when `other` is not running (go on at once);
  // throws when a routine would wait for itself.
  bool MayWaitFor(Routine::Handle waiting, RoutineHandle other) const;

 private:
  friend void detail::SuspendFor(std::coroutine_handle<>, RoutineWaitKind, float);
  friend void detail::SuspendUntil(std::coroutine_handle<>, detail::RoutineCondition);
  using Step = detail::RoutineStep;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // What the pass needs only for waits other than one frame, and the bookkeeping of start and stop.
  struct Task {
    Routine::Handle routine;  // the outermost frame; null: free slot
    Behaviour* owner = nullptr;
    std::uint32_t prevOfOwner = kNone;
    std::uint32_t nextOfOwner = kNone;
    std::uint32_t orderIndex = 0;  // its record in order_
    std::int64_t startFrame = 0;   // the frame it was started in
    union {
      double due = 0;
      detail::RoutineCondition condition;
    };
  };

  // The record being resumed when a resume begins, held by index across it.
  struct Outer {
    RoutineScheduler* scheduler;
    std::size_t index;
    Step* step;
  };
  static Outer SaveCurrent();
  static void RestoreCurrent(const Outer& outer);

  void RunPass();
  std::size_t SettledEnd(std::int64_t frame) const;
  bool WaitIsOver(std::size_t orderIndex, double gameTime, double realTime);
  bool ConditionHolds(std::size_t orderIndex);
  void Resume(std::size_t orderIndex, const Outer& outer, bool rethrow);
  void Finish(std::uint32_t slot, bool rethrow);
  void SuspendFor(std::coroutine_handle<> leaf, RoutineWaitKind clock, float seconds);
  void SuspendUntil(std::coroutine_handle<> leaf, detail::RoutineCondition condition);
  bool Live(RoutineHandle h) const {
    return h.slot < generations_.size() && generations_[h.slot] == h.generation;
  }
  std::uint32_t Acquire();
  void LinkToOwner(std::uint32_t slot);
  void UnlinkFromOwner(std::uint32_t slot);
  void CompactOrder();

  World& world_;
  int hook_ = 0;
  std::vector<Task> tasks_;
  std::vector<std::uint32_t> generations_;  // per slot; bumped when its routine ends
  std::vector<std::uint32_t> freeSlots_;
  // Start order, walked by the pass. Ended routines leave free records until compaction, which
  // waits while `pinned_` says someone holds an index into it (the pass, a first step).
  std::vector<Step> order_;
  std::size_t holes_ = 0;
  std::size_t running_ = 0;
  int pinned_ = 0;
};

}  // namespace engine
