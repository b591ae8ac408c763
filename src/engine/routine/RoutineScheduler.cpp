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

Routine::Handle FrameOf(Routine::promise_type& routine) { return Routine::Handle::from_promise(routine); }
} // namespace

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {
  hook_ = world_.AddPhaseHook(FramePhase::Routines, [this] { RunPass(); });
}

RoutineScheduler::~RoutineScheduler() {
  world_.RemovePhaseHook(hook_);
  // Objects are gone before modules, so their routines have ended; release anything left anyway.
  for (Task& task : tasks_)
    if (Promise* routine = std::exchange(task.routine, nullptr)) FrameOf(*routine).destroy();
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
  if (!inPass_ && holes_ > 32 && holes_ * 2 > order_.size()) CompactOrder();
  const std::uint32_t slot = Acquire();
  Promise& p = routine.Release().promise();
  p.scheduler = this;
  p.clock = &world_.GetTime();
  p.slot = slot;
  p.leaf = FrameOf(p);
  tasks_[slot].routine = &p;
  tasks_[slot].owner = &owner;
  LinkToOwner(slot);
  ++running_;
  const RoutineHandle handle{slot, generations_[slot]};
  tasks_[slot].orderIndex = static_cast<std::uint32_t>(order_.size());
  order_.push_back(&p);
  // A routine waits from the next frame on. The pass visits each routine once, so one that waits
  // after being resumed there is not seen again in that frame; only its first wait, which may be
  // reached anywhere (in Update, in the pass, between frames), needs the frame noted.
  p.startFrame = world_.GetTime().FrameCount();
  Resume(p, /*rethrow=*/true);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (!IsRunning(routine)) return;
  Promise& p = *tasks_[routine.slot].routine;
  if (p.running > 0) {
    p.stopRequested = true; // on the call stack: released when it reaches its next wait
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
    if (task.routine->running > 0) {
      // It belongs to nobody from now on: the owner may be freed before the step returns.
      const std::uint32_t next = task.nextOfOwner;
      task.routine->stopRequested = true;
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
  return routine && Live(routine) && tasks_[routine.slot].routine != nullptr;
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
  Promise* routine = std::exchange(task.routine, nullptr);
  const std::exception_ptr error = routine->error;
  order_[task.orderIndex] = nullptr;
  // The record is free before the frame goes: its destructors may start or stop routines.
  UnlinkFromOwner(slot);
  task.owner = nullptr;
  if (++generations_[slot] == 0) generations_[slot] = 1;
  freeSlots_.push_back(slot);
  ++holes_;
  --running_;
  FrameOf(*routine).destroy();
  if (!error) return;
  if (rethrow) std::rethrow_exception(error);
  Log::Error("Routine on '{}' ended with an exception: {}", owner ? owner->Name() : "a destroyed behaviour",
             DescribeError(error));
}

// ---------------------------------------------------------------- the frame

void RoutineScheduler::Resume(Promise& p, bool rethrow) {
  // `p` is the outermost frame: it stays put until Finish releases it.
  p.waitKind = RoutineWaitKind::None;
  ++p.running;
  p.leaf.resume(); // never throws: the promise keeps the exception
  if (--p.running == 0 && (FrameOf(p).done() || p.stopRequested)) Finish(p.slot, rethrow);
}

bool RoutineScheduler::Ready(Promise& p, double gameTime, double realTime) {
  switch (p.waitKind) {
    case RoutineWaitKind::Frame:
      return true;
    case RoutineWaitKind::GameTime:
      return gameTime + kDueTolerance >= p.due;
    case RoutineWaitKind::RealTime:
      return realTime + kDueTolerance >= p.due;
    case RoutineWaitKind::Condition: {
      // Counted as running: the condition may stop this very routine.
      ++p.running;
      const bool holds = p.condition.test(p.condition.context);
      --p.running;
      return holds;
    }
    case RoutineWaitKind::None:
      break;
  }
  return false;
}

// The slow part of the check: every wait but a one-frame wait.
bool RoutineScheduler::WaitIsOver(std::size_t orderIndex, double gameTime, double realTime) {
  Promise& p = *order_[orderIndex];
  try {
    if (!Ready(p, gameTime, realTime)) return false;
  } catch (...) {
    p.running = 0;
    p.error = std::current_exception();
    Finish(p.slot, false);
    return false;
  }
  if (order_[orderIndex] != &p) return false; // the condition ended it
  if (p.stopRequested) {
    Finish(p.slot, false);
    return false;
  }
  return true;
}

void RoutineScheduler::RunPass() {
  const Time& time = world_.GetTime();
  const std::int64_t frame = time.FrameCount();
  const double gameTime = time.GameTimePrecise();
  const double realTime = time.RealtimeSinceStartup();
  inPass_ = true;
  // Routines started during the pass are appended; they waited in this frame and are skipped.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Promise* p = order_[i];
    if (!p || p->startFrame >= frame || p->running > 0) continue;
    if (p->waitKind != RoutineWaitKind::Frame && !WaitIsOver(i, gameTime, realTime)) continue;
    Resume(*p, false);
  }
  inPass_ = false;
  if (holes_ > 0) CompactOrder();
}

void RoutineScheduler::CompactOrder() {
  std::size_t kept = 0;
  for (Promise* p : order_) {
    if (!p) continue;
    tasks_[p->slot].orderIndex = static_cast<std::uint32_t>(kept);
    order_[kept++] = p;
  }
  order_.resize(kept);
  holes_ = 0;
}

// ---------------------------------------------------------------- waits

bool RoutineScheduler::MayWaitFor(Routine::Handle waiting, RoutineHandle other) const {
  if (!IsRunning(other)) return false;
  const Promise& root = *waiting.promise().root;
  if (other.slot == root.slot) {
    const Behaviour* owner = tasks_[root.slot].owner;
    throw std::logic_error("A routine on '" + (owner ? owner->Name() : std::string("a destroyed behaviour")) +
                           "' waits for itself and would never go on; wait for another routine");
  }
  return true; // the wait itself is a condition on the awaiter, which holds the handle
}

} // namespace engine
