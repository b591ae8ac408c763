#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame times are floats summed into double clocks: a wait that ends "exactly now" must not slip a
// frame because 60 × (1/60 as a float) is a hair under 1.
constexpr double kDueTolerance = 1e-5;

std::string DescribeError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}
}  // namespace

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {
  hook_ = world_.AddPhaseHook(FramePhase::Routines, [this] { RunPass(); });
}

RoutineScheduler::~RoutineScheduler() {
  world_.RemovePhaseHook(hook_);
  // Objects are gone before modules, so their routines have ended; release anything left anyway.
  for (Task& task : tasks_)
    if (task.root) std::exchange(task.root, {}).destroy();
}

// ---------------------------------------------------------------- start and stop

std::uint32_t RoutineScheduler::Acquire() {
  if (!freeSlots_.empty()) {
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  tasks_.emplace_back();
  return static_cast<std::uint32_t>(tasks_.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine) {
    throw std::logic_error(
        "StartRoutine on '" + owner.Name() +
        "': the routine is empty (already started or moved from); call the routine function "
        "again for a new one");
  }
  if (!inPass_ && holes_ > 32 && holes_ * 2 > order_.size()) CompactOrder();
  const std::uint32_t slot = Acquire();
  Task& task = tasks_[slot];
  task.root = routine.Release();
  task.leaf = task.root;
  task.kind = WaitKind::None;
  task.owner = &owner;
  task.root.promise().scheduler = this;
  task.root.promise().slot = slot;
  LinkToOwner(slot);
  ++running_;
  const RoutineHandle handle{slot, task.generation};
  order_.push_back(handle);
  Resume(slot, /*rethrow=*/true);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (!IsRunning(routine)) return;
  Task& task = tasks_[routine.slot];
  if (task.running > 0) {
    task.stopRequested = true;  // on the call stack: released when it reaches its next wait
    return;
  }
  Finish(routine.slot, false);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
  // Releasing a frame runs its destructors, which may end other routines of the list: after each
  // release start again from the head. Routines on the call stack are only marked, and skipped.
  std::uint32_t slot = owner.firstRoutine_;
  while (slot != kNone) {
    Task& task = tasks_[slot];
    if (task.running > 0) {
      // It belongs to nobody from now on: the owner may be freed before the step returns.
      const std::uint32_t next = task.nextOfOwner;
      task.stopRequested = true;
      UnlinkFromOwner(slot);
      task.owner = nullptr;
      slot = next;
      continue;
    }
    Finish(slot, false);
    slot = owner.firstRoutine_;
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
  return routine && routine.slot < tasks_.size() && tasks_[routine.slot].generation == routine.generation &&
         tasks_[routine.slot].root;
}

Behaviour* RoutineScheduler::OwnerOf(RoutineHandle routine) const {
  return IsRunning(routine) ? tasks_[routine.slot].owner : nullptr;
}

void RoutineScheduler::LinkToOwner(std::uint32_t slot) {
  Task& task = tasks_[slot];
  Behaviour& owner = *task.owner;
  task.prevOfOwner = kNone;
  task.nextOfOwner = owner.firstRoutine_;
  if (owner.firstRoutine_ != kNone) tasks_[owner.firstRoutine_].prevOfOwner = slot;
  owner.firstRoutine_ = slot;
}

void RoutineScheduler::UnlinkFromOwner(std::uint32_t slot) {
  Task& task = tasks_[slot];
  if (!task.owner) return;
  if (task.prevOfOwner != kNone) {
    tasks_[task.prevOfOwner].nextOfOwner = task.nextOfOwner;
  } else {
    task.owner->firstRoutine_ = task.nextOfOwner;
  }
  if (task.nextOfOwner != kNone) tasks_[task.nextOfOwner].prevOfOwner = task.prevOfOwner;
  task.prevOfOwner = task.nextOfOwner = kNone;
}

void RoutineScheduler::Finish(std::uint32_t slot, bool rethrow) {
  Task& task = tasks_[slot];
  Behaviour* owner = task.owner;
  const Routine::Handle root = std::exchange(task.root, {});
  const std::exception_ptr error = root.promise().error;
  // The record is free before the frame goes: its destructors may start or stop routines.
  UnlinkFromOwner(slot);
  if (++task.generation == 0) task.generation = 1;
  task.owner = nullptr;
  task.leaf = {};
  task.kind = WaitKind::None;
  task.stopRequested = false;
  task.running = 0;
  freeSlots_.push_back(slot);
  ++holes_;
  --running_;
  root.destroy();
  if (!error) return;
  if (rethrow) std::rethrow_exception(error);
  Log::Error("Routine on '{}' ended with an exception: {}", owner ? owner->Name() : "a destroyed behaviour",
             DescribeError(error));
}

// ---------------------------------------------------------------- the frame

void RoutineScheduler::Resume(std::uint32_t slot, bool rethrow) {
  const std::uint32_t generation = tasks_[slot].generation;
  const std::coroutine_handle<> leaf = tasks_[slot].leaf;
  const Routine::Handle root = tasks_[slot].root;
  tasks_[slot].kind = WaitKind::None;
  ++tasks_[slot].running;
  leaf.resume();              // never throws: the promise keeps the exception
  Task& task = tasks_[slot];  // the step may have grown tasks_
  if (task.generation != generation) return;
  --task.running;
  if (task.running == 0 && (root.done() || task.stopRequested)) Finish(slot, rethrow);
}

bool RoutineScheduler::Ready(std::uint32_t slot, double gameTime, double realTime) {
  Task& task = tasks_[slot];
  switch (task.kind) {
    case WaitKind::Frame:
      return true;
    case WaitKind::GameTime:
      return gameTime + kDueTolerance >= task.due;
    case WaitKind::RealTime:
      return realTime + kDueTolerance >= task.due;
    case WaitKind::Condition: {
      // Counted as running: the condition may stop this very routine.
      ++task.running;
      const bool holds = task.test(task.context);
      --tasks_[slot].running;  // the condition may have started routines and grown tasks_
      return holds;
    }
    case WaitKind::Routine:
      return !IsRunning(task.other);
    case WaitKind::None:
      break;
  }
  return false;
}

void RoutineScheduler::RunPass() {
  const Time& time = world_.GetTime();
  const std::int64_t frame = time.FrameCount();
  const double gameTime = time.GameTimePrecise();
  const double realTime = time.RealtimeSinceStartup();
  inPass_ = true;
  // Routines started during the pass are appended; they waited in this frame and are skipped.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const RoutineHandle handle = order_[i];
    const Task& task = tasks_[handle.slot];
    if (task.generation != handle.generation || task.frame >= frame || task.running > 0) continue;
    try {
      if (!Ready(handle.slot, gameTime, realTime)) continue;
    } catch (...) {
      tasks_[handle.slot].root.promise().error = std::current_exception();
      tasks_[handle.slot].running = 0;
      Finish(handle.slot, false);
      continue;
    }
    if (tasks_[handle.slot].generation != handle.generation) continue;
    if (tasks_[handle.slot].stopRequested) {
      Finish(handle.slot, false);
      continue;
    }
    Resume(handle.slot, false);
  }
  inPass_ = false;
  if (holes_ > 0) CompactOrder();
}

void RoutineScheduler::CompactOrder() {
  order_.erase(std::remove_if(order_.begin(), order_.end(),
                              [&](RoutineHandle h) { return tasks_[h.slot].generation != h.generation; }),
               order_.end());
  holes_ = 0;
}

// ---------------------------------------------------------------- waits

RoutineScheduler::Task& RoutineScheduler::Suspend(std::uint32_t slot, std::coroutine_handle<> leaf,
                                                  WaitKind kind) {
  Task& task = tasks_[slot];
  task.leaf = leaf;
  task.kind = kind;
  task.frame = world_.GetTime().FrameCount();
  return task;
}

void RoutineScheduler::WaitFrame(std::uint32_t slot, std::coroutine_handle<> leaf) {
  Suspend(slot, leaf, WaitKind::Frame);
}

void RoutineScheduler::WaitGameSeconds(std::uint32_t slot, std::coroutine_handle<> leaf, float seconds) {
  Suspend(slot, leaf, WaitKind::GameTime).due = world_.GetTime().GameTimePrecise() + seconds;
}

void RoutineScheduler::WaitRealSeconds(std::uint32_t slot, std::coroutine_handle<> leaf, float seconds) {
  Suspend(slot, leaf, WaitKind::RealTime).due = world_.GetTime().RealtimeSinceStartup() + seconds;
}

void RoutineScheduler::WaitCondition(std::uint32_t slot, std::coroutine_handle<> leaf, bool (*test)(void*),
                                     void* context) {
  Task& task = Suspend(slot, leaf, WaitKind::Condition);
  task.test = test;
  task.context = context;
}

bool RoutineScheduler::WaitRoutine(std::uint32_t slot, std::coroutine_handle<> leaf, RoutineHandle other) {
  if (!IsRunning(other)) return false;
  if (other.slot == slot) {
    throw std::logic_error("A routine on '" +
                           (tasks_[slot].owner ? tasks_[slot].owner->Name() : std::string("?")) +
                           "' waits for itself and would never go on; wait for another routine");
  }
  Suspend(slot, leaf, WaitKind::Routine).other = other;
  return true;
}

}  // namespace engine
