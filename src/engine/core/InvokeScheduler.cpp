#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame times are floats summed into a double clock: a call due "exactly now" must not slip a
// frame because 60 × (1/60 as a float) is a hair under 1.
constexpr double kDueTolerance = 1e-5;
}  // namespace

InvokeScheduler::InvokeScheduler(World& world) : world_(world) {
  hook_ = world_.AddPhaseHook(FramePhase::Invokes, [this] { Run(); });
}

InvokeScheduler::~InvokeScheduler() { world_.RemovePhaseHook(hook_); }

void InvokeScheduler::Schedule(Behaviour& owner, Method method, float delay, float rate) {
  const double due = world_.GetTime().GameTimePrecise() + std::max(delay, 0.0f);
  entries_.push_back({&owner, owner.GetHandle(), method, due, rate, true});
}

void InvokeScheduler::Kill(Entry& e) {
  if (!e.live) return;
  e.live = false;
  ++dead_;
}

template <class Match>
void InvokeScheduler::CancelWhere(Match match) {
  for (Entry& e : entries_)
    if (e.live && match(e)) Kill(e);
  if (!running_) Compact();
}

void InvokeScheduler::Cancel(const Behaviour& owner, Method method) {
  CancelWhere([&](const Entry& e) { return e.owner == &owner && e.method == method; });
}

void InvokeScheduler::CancelAll(const Behaviour& owner) {
  CancelWhere([&](const Entry& e) { return e.owner == &owner; });
}

bool InvokeScheduler::IsPending(const Behaviour& owner, Method method) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.live && e.owner == &owner && e.method == method; });
}

bool InvokeScheduler::IsPending(const Behaviour& owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.live && e.owner == &owner; });
}

void InvokeScheduler::Run() {
  const double now = world_.GetTime().GameTimePrecise() + kDueTolerance;
  dueScratch_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].live && entries_[i].due <= now) dueScratch_.push_back(static_cast<std::uint32_t>(i));
  // Index order is schedule order, so it breaks ties (std::stable_sort would allocate).
  std::sort(dueScratch_.begin(), dueScratch_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return entries_[a].due < entries_[b].due || (entries_[a].due == entries_[b].due && a < b);
  });
  running_ = true;
  // By index: a call may schedule more (appended, so indices stay put) or cancel any entry.
  for (std::uint32_t index : dueScratch_) Call(index);
  running_ = false;
  Compact();
}

void InvokeScheduler::Call(std::size_t index) {
  Entry& e = entries_[index];
  if (!e.live) return;
  if (!Object::Alive(e.ownerHandle)) {
    Kill(e);
    return;
  }
  Behaviour* owner = e.owner;
  const Method method = e.method;
  if (e.rate > 0.0f) {
    e.due += e.rate;
  } else {
    Kill(e);
  }
  try {
    (owner->*method)();
  } catch (const std::exception& error) {
    Log::Error("Delayed call on '{}' threw: {}", owner->Name(), error.what());
  }
}

void InvokeScheduler::Compact() {
  if (dead_ == 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
                 entries_.end());
  dead_ = 0;
}

}  // namespace engine
