#pragma once
// Qorvex::PathCreator::ComplexPathFollower: walks its object along a Path's route points in the
// frame loop, at moveSpeed times a speed multiplier that the active node may override. It keeps the
// active node (the node whose stretch of route it is on), raises onTriggerReached when a trigger node
// becomes active, announces the next block through onApproachingBlock, turns the object in one of
// four ways, and can loop. Its owner (the player's movement controller) switches it on and off
// every frame with SetFollow and sets MoveSpeed.
//
// Frame step (Update), while following:
// - Past the last point: OnEndReached; then stop (following off), or with loop jump back to point 0
//   and go on in the same frame (no trigger for node 0 then).
// - Farther than 0.0001 from the point it heads for: one move step towards it.
// - Otherwise it has arrived: head for the next point and move towards it in the same frame (a full
//   step), then hand over to the next node if the new point lies closer to it (at most one node
//   forward, ties keep the current one). A hand-over raises the trigger (switching following off
//   first with stopOnTrigger) and, when the node after the new one lies in another block than the
//   one announced last, announces that block.
// Move step: the multiplier moves towards its goal (the active node's speedMultiplier with
// overrideSpeed, else 1) by at most smoothSpeed x frame time; the object moves towards the point by
// moveSpeed x multiplier x frame time, landing on it when within reach and never past it; a negative
// speed moves it straight away from the point. Then the rotation mode, then relativePosition.
//
// Needs: a path whose route has at least one point and whose nodes are all NodeComplex; the start
// operations throw std::logic_error otherwise. Without a path it does nothing. No allocation per
// frame. Main thread only.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "runner/path/Block.h"
#include "runner/path/CallbackList.h"
#include "runner/path/IPathFollower.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"

namespace Qorvex::PathCreator {

class ComplexPathFollower : public engine::Behaviour, public IPathFollower {
 public:
  enum class FollowRotation : std::int32_t { None = 0, Normal = 1, Forward = 2, HardTurn = 3 };

  engine::Ref<Qorvex::PathCreator::Path> path;
  bool followOnStart = false;
  bool stopOnTrigger = true;
  float smoothSpeed = 5.0f;  // per second, towards the multiplier's goal
  FollowRotation followRotation = FollowRotation::None;
  bool loop = false;
  float relativePosition = 0.0f;  // fraction of the route points passed
  float moveSpeed = 10.0f;        // world units per second
  CallbackList<NodeComplex&> onTriggerReached;
  CallbackList<Qorvex::PathCreator::Block*> onApproachingBlock;
  float rotationSpeed = 5.0f;  // degrees per second for Forward

  // ---- IPathFollower ----
  CallbackList<>& OnEndReached() override { return _onEndReached; }
  float RelativePosition() const override { return relativePosition; }
  void StartFollowPath() override;
  void StopFollowPath() override { _follow = false; }

  // Places the object at the start of a freshly built route without starting to move.
  void PrepareFollow();
  void SetFollow(bool state) { _follow = state; }
  // Previews a place on the route: the point at relativePosition, up-direction onto its normal.
  void SetRelativePosition();

  NodeComplex* ActiveNodeComplex() const { return _activeNodeComplex.Get(); }
  bool Follow() const { return _follow; }
  float SpeedMultiplier() const { return _speedMultiplier; }
  float MoveSpeed() const { return moveSpeed; }
  void SetMoveSpeed(float speed) { moveSpeed = speed; }
  // The route point it is heading for, and the block announced last.
  int Index() const { return _index; }
  Qorvex::PathCreator::Block* NextBlock() const { return _nextBlock.Get(); }

  void Start() override;
  void Update() override;

  static void Reflect(engine::reflect::TypeRegistry& types);

 private:
  // The route, which the start operations need to have at least one point.
  const std::vector<engine::Vector3>& RequireRoute(const char* operation) const;
  NodeComplex& RequireComplex(NodeBase* node, const char* operation) const;
  // Index 0, point 0, node 0 active, first block announced; common to every (re)start.
  void ResetToStart(const char* operation);
  void FrameStep();
  void Arrive(const std::vector<engine::Vector3>& route);
  void MoveStep(const engine::Vector3& target);
  void Rotate();

  int _index = 0;
  engine::Ref<NodeComplex> _activeNodeComplex;
  engine::Ref<Qorvex::PathCreator::Block> _nextBlock;
  bool _follow = false;
  CallbackList<> _onEndReached;
  float _speedMultiplier = 1.0f;
};

}  // namespace Qorvex::PathCreator
