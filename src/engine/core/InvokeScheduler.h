#pragma once
// engine::InvokeScheduler: the delayed and repeated calls of behaviours' own operations
// (Behaviour::Invoke, InvokeRepeating), in game time. A world module; it runs in the Invokes phase,
// after routines.
//
// Rules:
// - A call is due once the game time has reached its due time; a call scheduled before the Invokes
//   phase of a frame with delay 0 runs in that frame. Calls scheduled while the phase runs wait for
//   the next frame.
// - The calls due in one frame run in order of due time, ties in the order they were scheduled.
// - A repeated call runs at most once per frame; its next due time is the previous one plus the
//   rate, so a long frame is made up over the following frames rather than lost.
// - A single call leaves the list before it runs: inside it IsPending is false and it may schedule
//   itself again. Cancelling or destroying during the phase takes effect at once.
// - An exception thrown by a call is logged with the behaviour's name; the frame goes on.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class InvokeScheduler final : public WorldModule {
 public:
  using Method = Behaviour::InvokeMethod;

  explicit InvokeScheduler(World& world);
  ~InvokeScheduler() override;

  // rate 0: once; rate > 0: repeated.
  void Schedule(Behaviour& owner, Method method, float delay, float rate);
  void Cancel(const Behaviour& owner, Method method);
  void CancelAll(const Behaviour& owner);
  bool IsPending(const Behaviour& owner, Method method) const;
  bool IsPending(const Behaviour& owner) const;
  std::size_t PendingCount() const { return entries_.size() - dead_; }

 private:
  struct Entry {
    Behaviour* owner;
    Handle ownerHandle;
    Method method;
    double due;
    float rate;
    bool live;
  };

  void Run();
  void Call(std::size_t index);
  template <class Match>
  void CancelWhere(Match match);
  void Kill(Entry& e);
  void Compact();

  World& world_;
  int hook_ = 0;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> dueScratch_;
  std::size_t dead_ = 0;
  bool running_ = false;
};

}  // namespace engine
