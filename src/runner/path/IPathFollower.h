#pragma once
// Qorvex::PathCreator::IPathFollower: what the runner kit needs of a follower, whichever walks the
// route (ComplexPathFollower, SimplePathFollower). Implemented by components, so a
// engine::Ref<IPathFollower> reads as empty once the follower is destroyed.
#include "runner/path/CallbackList.h"

namespace Qorvex::PathCreator {

class IPathFollower {
 public:
  virtual ~IPathFollower() = default;

  // Called when the follower has reached the end of the route (it may be called again later).
  virtual CallbackList<>& OnEndReached() = 0;
  // How far along the route the follower is: 0 at the start.
  virtual float RelativePosition() const = 0;
  virtual void StopFollowPath() = 0;
  virtual void StartFollowPath() = 0;
};

}  // namespace Qorvex::PathCreator
