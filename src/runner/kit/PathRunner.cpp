/*
 * Links level signals on the bus to one follower component on the same object. Awake caches the
 * follower, OnEnable hooks up both the bus and the follower's end event, and OnDisable drops both.
 * The handlers fetch the follower through its Ref each time, so one destroyed mid-level is
 * skipped.
 */
#include "runner/kit/PathRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/RunnerSignals.h"

namespace Qorvex::Runner::Common {

// Update asks this every frame, so reportedMissing_ keeps a missing bus from flooding the log. The
// flag is not cleared on re-enabling.
bool PathRunner::Injected() {
  if (_signalBus) return true;
  if (!reportedMissing_)
    engine::Log::Error(
        "PathRunner on '{}': no signal bus injected; bind the scene's container (RunnerInstaller declares "
        "the run signals) and let it inject the scene before it awakes",
        Name());
  reportedMissing_ = true;
  return false;
}

void PathRunner::Awake() { _pathFollower.Reset(GetGameObject().GetComponent<PathCreator::IPathFollower>()); }

void PathRunner::OnEnable() {
  if (!Injected()) return;
  subscriptions_.Subscribe<LevelStartSignal, &PathRunner::StartRun>(*_signalBus, this);
  subscriptions_.Subscribe<LevelFailSignal, &PathRunner::StopRun>(*_signalBus, this);
  auto* follower = _pathFollower.Get();
  // A follower is a component (Ref found it through its object).
  if (const auto* owner = dynamic_cast<const engine::Object*>(follower)) {
    // The closure holds a Ref rather than `this`, so a late call finds null once the runner is
    // destroyed.
    engine::Ref<PathRunner> self(this);
    endReached_.Listen(*owner, follower->OnEndReached(), [self] {
      if (auto* runner = self.Get()) runner->EndReached();
    });
  }
}

void PathRunner::OnDisable() {
  subscriptions_.Clear();
  endReached_.Reset();
}

void PathRunner::StartRun() {
  if (!Injected()) return;
  _signalBus->Fire<RunnerSignals::StartRunSignal>();
  if (auto* follower = _pathFollower.Get()) follower->StartFollowPath();
}

void PathRunner::StopRun() {
  if (auto* follower = _pathFollower.Get()) follower->StopFollowPath();
}

void PathRunner::EndReached() {
  // Stopping comes before the bus check, so the follower halts even when no signal can be fired.
  if (auto* follower = _pathFollower.Get()) follower->StopFollowPath();
  if (!Injected()) return;
  _signalBus->Fire<RunnerSignals::StopRunSignal>();
  if (fireCompleteOnEnd) _signalBus->Fire<LevelCompleteSignal>();
}

void PathRunner::Update() {
  auto* follower = _pathFollower.Get();
  if (!follower || !Injected()) return;
  _signalBus->Fire(ProgressUpdateSignal{.Progress = follower->RelativePosition()});
}

}  // namespace Qorvex::Runner::Common
