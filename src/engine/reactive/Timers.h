#pragma once
// engine::reactive::Timers: one-shot and interval timers of a World, run in the frame's Timers phase
// (after routines and delayed calls, before tweens). Reached with world.Module<Timers>().
//
// Contract
// - After(seconds, fn) calls fn once, in the first Timers phase at which `seconds` of game time
//   (scaled by the time scale; frozen at scale 0) have passed since the frame in which it was
//   started. Clock::Unscaled counts real (unscaled) time instead. A timer started during a frame
//   counts that frame's time from its start, so After(1) started in frame N fires in frame N+60 at
//   60 frames a second; After(0) fires in the same frame's Timers phase.
// - Every(period, fn) calls fn each time another period has passed, at most once a frame (a long
//   frame does not replay the periods it skipped); it runs until disposed. period must be > 0;
//   one shorter than a frame simply fires every frame.
// - Both return a Subscription: disposing it (or its owner's destruction, after
//   `std::move(sub).AddTo(owner)`) cancels the timer, which then never fires. A one-shot timer's
//   subscription ends by itself when it fires.
// - Timers due in the same frame fire in the order they were started. A timer started by a timer
//   callback is first checked in the next frame.
// - Main thread only. Disposing a subscription after its World is gone does nothing.
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/reactive/Subscription.h"

namespace engine::reactive {

class Timers final : public WorldModule {
 public:
  enum class Clock { Game, Unscaled };

  explicit Timers(World& world);
  ~Timers() override;
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  [[nodiscard]] Subscription After(float seconds, std::function<void()> callback, Clock clock = Clock::Game);
  [[nodiscard]] Subscription Every(float period, std::function<void()> callback, Clock clock = Clock::Game);

  // Timers started and not yet fired (one-shot) or disposed.
  std::size_t PendingCount() const;

 private:
  struct Core;
  Subscription Start(double delay, double period, std::function<void()> callback, Clock clock);

  World& world_;
  std::shared_ptr<Core> core_;
  World::PhaseHookId clockHook_;
  World::PhaseHookId runHook_;
};

}  // namespace engine::reactive
