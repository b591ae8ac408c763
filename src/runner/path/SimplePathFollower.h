#pragma once
// SimplePathFollower: a plain constant-speed walker along a Path's route points, without nodes,
// triggers or rotation (the runner kit drives it through IPathFollower).
//
// Before its first frame it builds the route (of `path`, or of the first Path in the scene when
// none is set) and heads for point 1; it moves from the start when autoStart is set. Every frame
// while it can move: when within 1 unit of its destination it heads for the next point (past the
// last one it stops and calls OnEndReached), and it moves speed x frame time along the direction it
// had at the start of the frame. It does not snap onto points and may overshoot one by a frame's
// travel. The route needs at least two points (std::logic_error otherwise); without any Path it
// does nothing. No allocation per frame. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "runner/path/IPathFollower.h"
#include "runner/path/Path.h"

class SimplePathFollower : public engine::Behaviour, public Qorvex::PathCreator::IPathFollower {
 public:
  engine::Ref<Qorvex::PathCreator::Path> path;
  bool autoStart = true;
  float speed = 5.0f;  // world units per second

  Qorvex::PathCreator::CallbackList<>& OnEndReached() override { return _onEndReached; }
  // _index over the number of route points, clamped to 0..1.
  float RelativePosition() const override;
  void StartFollowPath() override { _canMove = true; }
  void StopFollowPath() override { _canMove = false; }
  // Previews the start: point 0, up-direction onto normal 0.
  void SetRelativePosition();

  int Index() const { return _index; }
  bool CanMove() const { return _canMove; }

  void Start() override;
  void Update() override;

  static void Reflect(engine::reflect::TypeRegistry& types);

 private:
  engine::Vector3 _destinationPosition{0.0f};
  int _index = 0;
  bool _canMove = false;
  Qorvex::PathCreator::CallbackList<> _onEndReached;
};
