#pragma once
// Qorvex::Runner::Common::PathRunner: runs the path follower on its object from the level's start
// to the route's end.
//
// - Awake: _pathFollower = the IPathFollower on the same object.
// - While enabled: StartRun hears LevelStartSignal, StopRun hears LevelFailSignal, and EndReached
//   listens to the follower's OnEndReached.
// - StartRun(): fires StartRunSignal, then starts the follower. StopRun(): stops it.
// - EndReached(): stops the follower, fires StopRunSignal, then LevelCompleteSignal when
//   fireCompleteOnEnd is set.
// - Every frame (before the run starts too): ProgressUpdateSignal with the follower's
//   RelativePosition.
// Injected fields: _signalBus and _storageManager (kept for derived runners; unused here). Not
// injected: logs an error once and does nothing. No follower on the object: does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "runner/path/IPathFollower.h"

namespace Qorvex {
class StorageManager;
}

namespace Qorvex::Runner::Common {

class PathRunner : public engine::Behaviour {
 public:
  bool fireCompleteOnEnd = true;

  engine::Ref<Qorvex::PathCreator::IPathFollower> _pathFollower;
  engine::signals::SignalBus* _signalBus = nullptr;
  Qorvex::StorageManager* _storageManager = nullptr;

  void StartRun();
  void StopRun();
  void EndReached();

  void Update() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Injected();

  engine::signals::SignalSubscriptions subscriptions_;
  engine::Listening endReached_;  // to the follower's OnEndReached, while enabled
  bool reportedMissing_ = false;
};

}  // namespace Qorvex::Runner::Common
