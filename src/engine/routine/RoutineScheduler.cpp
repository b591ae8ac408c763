#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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

// Keeps order_ indices valid while held on the stack: compaction waits for it.
struct Pin {
  explicit Pin(int& count) : count(count) { ++count; }
  ~Pin() { --count; }
  Pin(const Pin&) = delete;
  Pin& operator=(const Pin&) = delete;
  int& count;
};
}  // namespace

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {
  hook_ = world_.AddPhaseHook(FramePhase::Routines, [this] { RunPass(); });
}

RoutineScheduler::~RoutineScheduler() {
  world_.RemovePhaseHook(hook_);
  // Objects are gone before modules, so their routines have ended; release anything left anyway.
  for (Task& task : tasks_)
    if (Routine::Handle routine = std::exchange(task.routine, {})) routine.destroy();
}

// ---------------------------------------------------------------- start and stop

std::uint32_t RoutineScheduler::Acquire() {
  if (!freeSlots_.empty()) {
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  tasks_.emplace_back();
  generations_.push_back(1);
  return static_cast<std::uint32_t>(tasks_.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine) {
    throw std::logic_error(
        "StartRoutine on '" + owner.Name() +
        "': the routine is empty (already started or moved from); call the routine function "
        "again for a new one");
  }
  if (pinned_ == 0 && holes_ > 32 && holes_ * 2 > order_.size()) CompactOrder();
  const Outer outer = SaveCurrent();  // before order_ may move
  const std::uint32_t slot = Acquire();
  Task& task = tasks_[slot];
  task.routine = routine.Release();
  task.owner = &owner;
  LinkToOwner(slot);
  ++running_;
  const RoutineHandle handle{slot, generations_[slot]};
  const std::size_t index = order_.size();
  task.orderIndex = static_cast<std::uint32_t>(index);
  // A routine waits from the next frame on. The pass visits each routine once, so one that waits
  // after being resumed there is not seen again in that frame; only its first wait, which may be
  // reached anywhere (in Update, in the pass, between frames), needs the frame noted. Start order
  // makes these frames rise along order_, so the pass finds the fresh ones at its end.
  task.startFrame = world_.GetTime().FrameCount();
  Step step;
  step.leaf = task.routine;
  step.slot = slot;
  order_.push_back(step);
  const Pin pin(pinned_);
  Resume(index, outer, /*rethrow=*/true);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (!IsRunning(routine)) return;
  Step& step = order_[tasks_[routine.slot].orderIndex];
  if (step.running) {
    step.finish = true;  // on the call stack: released when it reaches its next wait
    return;
  }
  Finish(routine.slot, false);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
  // Releasing a frame runs its destructors, which may end other routines of the list: after each
  // release start again from the head. Routines on the call stack are marked and handed off.
  std::uint32_t slot = owner.firstRoutine_;
  while (slot != kNone) {
    Task& task = tasks_[slot];
    Step& step = order_[task.orderIndex];
    if (step.running) {
      // It belongs to nobody from now on: the owner may be freed before the step returns.
      const std::uint32_t next = task.nextOfOwner;
      step.finish = true;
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
  return routine && Live(routine) && tasks_[routine.slot].routine;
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
  Routine::Handle routine = std::exchange(task.routine, {});  // destroy() is not const everywhere
  const std::exception_ptr error = routine.promise().error;
  order_[task.orderIndex] = Step{};
  // The record is free before the frame goes: its destructors may start or stop routines.
  UnlinkFromOwner(slot);
  task.owner = nullptr;
  if (++generations_[slot] == 0) generations_[slot] = 1;
  freeSlots_.push_back(slot);
  ++holes_;
  --running_;
  routine.destroy();
  if (!error) return;
  if (rethrow) std::rethrow_exception(error);
  Log::Error("Routine on '{}' ended with an exception: {}", owner ? owner->Name() : "a destroyed behaviour",
             DescribeError(error));
}

// ---------------------------------------------------------------- the frame

RoutineScheduler::Outer RoutineScheduler::SaveCurrent() {
  const Step::Current& current = Step::current;
  if (!current.scheduler || !current.step) return {current.scheduler, 0, current.step};
  return {current.scheduler, static_cast<std::size_t>(current.step - current.scheduler->order_.data()),
          current.step};
}

void RoutineScheduler::RestoreCurrent(const Outer& outer) {
  Step::Current& current = Step::current;
  current.scheduler = outer.scheduler;
  current.step = outer.scheduler && outer.step ? outer.scheduler->order_.data() + outer.index : outer.step;
}

void RoutineScheduler::Resume(std::size_t index, const Outer& outer, bool rethrow) {
  Step* step = &order_[index];
  step->kind = RoutineWaitKind::None;  // the wait it reaches says what it waits for
  step->running = true;
  Step::current.step = step;
  Step::current.scheduler = this;
  step->leaf.resume();  // never throws: the promise keeps the exception
  // The step may have started routines, and so moved the records (this one and the outer one).
  RestoreCurrent(outer);
  step = &order_[index];
  step->running = false;
  if (step->finish) Finish(step->slot, rethrow);
}

bool RoutineScheduler::ConditionHolds(std::size_t index) {
  Step& step = order_[index];
  const detail::RoutineCondition condition = tasks_[step.slot].condition;
  // Counted as running: the condition may stop this very routine or start others.
  step.kind = RoutineWaitKind::None;
  step.running = true;
  bool holds = false;
  try {
    holds = condition.test(condition.context);
  } catch (...) {
    Step& after = order_[index];
    after.running = false;
    tasks_[after.slot].routine.promise().error = std::current_exception();
    Finish(after.slot, false);
    return false;
  }
  Step& after = order_[index];
  after.running = false;
  after.kind = RoutineWaitKind::Condition;
  if (after.finish) {
    Finish(after.slot, false);
    return false;
  }
  return holds;
}

// The slow part of the check: every wait but a one-frame wait, and free records.
bool RoutineScheduler::WaitIsOver(std::size_t index, double gameTime, double realTime) {
  const Step& step = order_[index];
  switch (step.kind) {
    case RoutineWaitKind::Frame:
      return true;
    case RoutineWaitKind::GameTime:
      return gameTime + kDueTolerance >= tasks_[step.slot].due;
    case RoutineWaitKind::RealTime:
      return realTime + kDueTolerance >= tasks_[step.slot].due;
    case RoutineWaitKind::Condition:
      return ConditionHolds(index);
    case RoutineWaitKind::None:  // free, or on the call stack
      break;
  }
  return false;
}

// One past the last record the pass may resume: those at the end that were started in this frame
// (or later, in a nested pass) wait for the next one.
std::size_t RoutineScheduler::SettledEnd(std::int64_t frame) const {
  std::size_t end = order_.size();
  while (end > 0) {
    const Step& last = order_[end - 1];
    if (last.leaf && tasks_[last.slot].startFrame < frame) break;
    --end;
  }
  return end;
}

void RoutineScheduler::RunPass() {
  const Time& time = world_.GetTime();
  const double gameTime = time.GameTimePrecise();
  const double realTime = time.RealtimeSinceStartup();
  // Routines started during the pass are appended past `end`; they waited in this frame.
  const std::size_t end = SettledEnd(time.FrameCount());
  // Resume, inlined: the pass names the step being resumed and restores the outer one once, at
  // the end (a step that starts routines restores this one itself).
  const Outer outer = SaveCurrent();
  Step::current.step = nullptr;  // none yet: a condition that starts a routine has nothing to save
  Step::current.scheduler = this;
  {
    const Pin pin(pinned_);
    for (std::size_t i = 0; i < end; ++i) {
      Step* step = &order_[i];
      if (step->kind != RoutineWaitKind::Frame) {
        if (!WaitIsOver(i, gameTime, realTime)) continue;
        step = &order_[i];
      }
      step->kind = RoutineWaitKind::None;
      step->running = true;
      Step::current.step = step;
      step->leaf.resume();
      step = &order_[i];
      step->running = false;
      if (step->finish) Finish(step->slot, false);
    }
  }
  RestoreCurrent(outer);
  if (holes_ > 0 && pinned_ == 0) CompactOrder();
}

void RoutineScheduler::CompactOrder() {
  std::size_t kept = 0;
  for (const Step& step : order_) {
    if (!step.leaf) continue;
    tasks_[step.slot].orderIndex = static_cast<std::uint32_t>(kept);
    order_[kept++] = step;
  }
  order_.resize(kept);
  holes_ = 0;
}

// ---------------------------------------------------------------- waits

bool RoutineScheduler::MayWaitFor(Routine::Handle, RoutineHandle other) const {
  if (!IsRunning(other)) return false;
  const std::uint32_t waiting = Step::current.step->slot;  // the routine being resumed
  if (other.slot == waiting) {
    const Behaviour* owner = tasks_[waiting].owner;
    throw std::logic_error("A routine on '" + (owner ? owner->Name() : std::string("a destroyed behaviour")) +
                           "' waits for itself and would never go on; wait for another routine");
  }
  return true;  // the wait itself is a condition on the awaiter, which holds the handle
}

void RoutineScheduler::SuspendFor(std::coroutine_handle<> leaf, RoutineWaitKind clock, float seconds) {
  Step& step = *Step::current.step;
  const Time& time = world_.GetTime();
  step.leaf = leaf;
  step.kind = clock;
  tasks_[step.slot].due =
      (clock == RoutineWaitKind::GameTime ? time.GameTimePrecise() : time.RealtimeSinceStartup()) + seconds;
}

void RoutineScheduler::SuspendUntil(std::coroutine_handle<> leaf, detail::RoutineCondition condition) {
  Step& step = *Step::current.step;
  step.leaf = leaf;
  step.kind = RoutineWaitKind::Condition;
  tasks_[step.slot].condition = condition;
}

}  // namespace engine
