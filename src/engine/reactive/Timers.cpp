#include "engine/reactive/Timers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine::reactive {
namespace {
// Frame times are floats summed in doubles: sixty frames of 1/60 s may fall short of 1 s by a hair.
constexpr double kDueTolerance = 1e-6;

// The first due time after `now` on the grid due + k * period, in one step: a period too small to
// move `due` (or needing millions of steps to pass `now`) must not stall the frame. Where the grid is
// finer than a double can tell apart from `now`, the next due time is simply one period on.
double NextDue(double due, double period, double now) {
  double next = due + (std::floor((now - due) / period) + 1.0) * period;
  if (!(next > now)) next = now + period;
  if (!(next > now)) next = std::nextafter(now, std::numeric_limits<double>::infinity());
  return next;
}
}  // namespace

struct Timers::Core {
  struct Entry {
    std::uint64_t id;
    double due;
    double period;  // 0 for a one-shot timer
    Clock clock;
    std::function<void()> callback;
    std::weak_ptr<detail::SubscriptionState> state;
    bool live = true;
  };

  // Heap-held: a running callback must not move when a callback starts another timer.
  std::vector<std::unique_ptr<Entry>> entries;
  double now[2] = {0.0, 0.0};  // by Clock
  std::uint64_t lastId = 0;
  std::size_t live = 0;
  int depth = 0;
  bool dirty = false;

  double Now(Clock clock) const { return now[static_cast<int>(clock)]; }

  void Kill(Entry& e) {
    e.live = false;
    --live;
    dirty = true;
  }

  void Remove(std::uint64_t id) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->id == id && e->live; });
    if (it == entries.end()) return;
    Kill(**it);
    if (depth == 0) Compact();
  }

  void Compact() {
    std::erase_if(entries, [](const auto& e) { return !e->live; });
    dirty = false;
  }

  void Run() {
    ++depth;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = *entries[i];
      if (!e.live || Now(e.clock) + kDueTolerance < e.due) continue;
      if (e.period > 0.0) {
        e.due = NextDue(e.due, e.period, Now(e.clock) + kDueTolerance);
        e.callback();
      } else {
        Fire(e);
      }
    }
    if (--depth == 0 && dirty) Compact();
  }

  // A one-shot timer has ended before its callback runs: disposing it from there does nothing.
  void Fire(Entry& e) {
    Kill(e);
    auto callback = std::move(e.callback);
    if (auto state = e.state.lock()) state->Finish();
    callback();
  }
};

Timers::Timers(World& world) : world_(world), core_(std::make_shared<Core>()) {
  // The clocks advance at the start of the frame, so that a timer started anywhere in a frame is
  // measured from that frame's time.
  clockHook_ = world.AddPhaseHook(FramePhase::Input, [this] {
    const Time& time = world_.GetTime();
    core_->now[static_cast<int>(Clock::Game)] += time.DeltaTime();
    core_->now[static_cast<int>(Clock::Unscaled)] += time.UnscaledDeltaTime();
  });
  runHook_ = world.AddPhaseHook(FramePhase::Timers, [this] { core_->Run(); });
}

Timers::~Timers() {
  world_.RemovePhaseHook(clockHook_);
  world_.RemovePhaseHook(runHook_);
  // End the subscriptions (and their owners' destroy watches); a later Dispose finds no core.
  for (auto& e : core_->entries)
    if (auto state = e->state.lock(); state && e->live) state->Finish();
}

Subscription Timers::After(float seconds, std::function<void()> callback, Clock clock) {
  return Start(std::max(0.0f, seconds), 0.0, std::move(callback), clock);
}

Subscription Timers::Every(float period, std::function<void()> callback, Clock clock) {
  if (!(period > 0.0f))
    throw std::invalid_argument("Timers::Every needs a period above 0 seconds; use After for a single call");
  return Start(period, period, std::move(callback), clock);
}

Subscription Timers::Start(double delay, double period, std::function<void()> callback, Clock clock) {
  if (!callback) throw std::invalid_argument("Timers: a timer needs a callback");
  Core& core = *core_;
  const std::uint64_t id = ++core.lastId;
  auto state = std::make_shared<detail::SubscriptionState>([weak = std::weak_ptr<Core>(core_), id] {
    if (auto c = weak.lock()) c->Remove(id);
  });
  core.entries.push_back(std::make_unique<Core::Entry>(
      Core::Entry{id, core.Now(clock) + delay, period, clock, std::move(callback), state, true}));
  ++core.live;
  return Subscription(std::move(state));
}

std::size_t Timers::PendingCount() const { return core_->live; }

}  // namespace engine::reactive
