/*
 * Moves an object along a path's points, a step per frame, and reports triggers, coming blocks and
 * the end. The start operations rebuild the route; two of them then go through ResetToStart, while
 * the frame step only reads the route. _index refers to the path's positions and normals alike, so
 * both lists must keep the same length. Each frame step either moves on towards the current point
 * or arrives and passes to the next, and both ways end in MoveStep, which also turns the object.
 */
#include "runner/path/ComplexPathFollower.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"

namespace Qorvex::PathCreator {

using engine::Vector3;

namespace {

// Closer than this the follower has arrived at its route point.
constexpr float kArrivalDistance = 0.0001f;
// Degrees per second of a HardTurn per unit of the speed multiplier.
constexpr float kHardTurnDegreesPerSecond = 250.0f;

}  // namespace

// ---- start operations ----

void ComplexPathFollower::PrepareFollow() {
  if (!path) return;
  // The rebuild has to come first, since the reset reads the route's first point and the path's
  // first node and block.
  path->CreatePath();
  ResetToStart("PrepareFollow");
}

void ComplexPathFollower::StartFollowPath() {
  if (!path) return;
  path->CreatePath();
  ResetToStart("StartFollowPath");
  // ResetToStart has either set this handle or thrown, so it can be dereferenced without a test.
  NodeComplex& first = *_activeNodeComplex;
  if (first.isTrigger) {
    if (stopOnTrigger) _follow = false;
    onTriggerReached.Invoke(first);
  } else {
    _follow = true;
  }
  _follow = true;  // a start always follows, whatever the first node's trigger did
}

void ComplexPathFollower::SetRelativePosition() {
  if (!path) return;
  path->CreatePath();
  const std::vector<Vector3>& route = RequireRoute("SetRelativePosition");
  // With 40 points, 0.5 gives floor(20) = point 20, while 1 gives 40 and is clamped to 39.
  const int count = static_cast<int>(route.size());
  // relativePosition 1 would name the point after the last one: keep to the route.
  const int k = engine::mathf::Clamp(engine::mathf::FloorToInt(relativePosition * static_cast<float>(count)),
                                     0, count - 1);
  engine::Transform& transform = GetTransform();
  transform.SetPosition(route[static_cast<std::size_t>(k)]);
  const engine::Quaternion turn =
      engine::rotation::FromToRotation(transform.Up(), path->Normals()[static_cast<std::size_t>(k)]);
  // Multiplying on the left adds the turn in world space to the present rotation, so the heading
  // is carried over instead of being reset.
  transform.SetRotation(turn * transform.Rotation());
}

void ComplexPathFollower::Start() {
  if (followOnStart) StartFollowPath();
}

// After this check, callers may use index 0 and size - 1. The reference is to the path's own list,
// so its contents change with the next CreatePath.
const std::vector<Vector3>& ComplexPathFollower::RequireRoute(const char* operation) const {
  const std::vector<Vector3>& route = path->Positions();
  if (route.empty())
    throw std::logic_error(std::string("ComplexPathFollower::") + operation + " on '" + Name() +
                           "': the path '" + path->Name() +
                           "' has no route points; a path needs at least two nodes below a block and "
                           "resolution >= 1");
  return route;
}

// dynamic_cast gives null for a null node as well as for another node type, so both end in the
// exception.
NodeComplex& ComplexPathFollower::RequireComplex(NodeBase* node, const char* operation) const {
  auto* complex = dynamic_cast<NodeComplex*>(node);
  if (!complex)
    throw std::logic_error(std::string("ComplexPathFollower::") + operation + " on '" + Name() + "': node '" +
                           (node ? node->Name() : std::string("(none)")) +
                           "' of the path is no NodeComplex; every node it can make active must be one");
  return *complex;
}

// Leaves _follow and _speedMultiplier alone: each caller decides about following, and a looping
// follower keeps its speed across the jump.
void ComplexPathFollower::ResetToStart(const char* operation) {
  const std::vector<Vector3>& route = RequireRoute(operation);
  _index = 0;
  relativePosition = 0.0f;
  GetTransform().SetPosition(route[0]);
  // After CreatePath, a route with points means at least two collected nodes, so index 0 exists.
  _activeNodeComplex.Reset(&RequireComplex(path->Nodes()[0].Get(), operation));
  // The first block counts as already announced, so onApproachingBlock stays quiet until a node of
  // another block comes up.
  _nextBlock.Reset(path->HasBlock() ? path->Blocks()[0].Get() : nullptr);
}

// ---- frame step ----

void ComplexPathFollower::Update() { FrameStep(); }

void ComplexPathFollower::FrameStep() {
  if (!_follow || !path) return;
  const std::vector<Vector3>& route = path->Positions();
  if (_index >= static_cast<int>(route.size())) {
    // loop is read after the listeners have run, so one of them can still switch looping on or off
    // for this lap.
    _onEndReached.Invoke();
    // A route with no point has nowhere to loop back to.
    if (!loop || route.empty()) {
      _follow = false;
      return;
    }
    // The object now sits on point 0 with _index 0, so the distance test below sends it straight
    // to Arrive, which heads for point 1.
    ResetToStart("Update");
  }
  const Vector3& point = route[static_cast<std::size_t>(_index)];
  if (engine::mathf::Distance(GetTransform().Position(), point) > kArrivalDistance) {
    MoveStep(point);
    return;
  }
  Arrive(route);
}

void ComplexPathFollower::Arrive(const std::vector<Vector3>& route) {
  ++_index;
  if (_index >= static_cast<int>(route.size())) return;  // the end is handled by the next frame step
  const Vector3& point = route[static_cast<std::size_t>(_index)];
  // This step runs before the hand-over, so it still uses the old node's speed override.
  MoveStep(point);

  // The test uses the point now headed for, not the object's position, so the node changes as the
  // object sets out towards that point.
  NodeBase* closest = path->GetClosestNode(point, _activeNodeComplex.Get());
  if (closest == _activeNodeComplex.Get()) return;
  NodeComplex& active = RequireComplex(closest, "Update");
  _activeNodeComplex.Reset(&active);
  NodeBase* next = path->GetNextNode(&active);
  Qorvex::PathCreator::Block* block = next ? next->Block() : nullptr;

  if (active.isTrigger) {
    // Following is switched off before the listeners run, so a listener can resume it with
    // SetFollow(true).
    if (stopOnTrigger) _follow = false;
    onTriggerReached.Invoke(active);
  }
  // With nodes A1 and A2 in one block and B1 in the next, B is announced when A2 becomes active,
  // one node ahead. If Block() finds nothing, the event still goes out with null.
  if (!next || (block && block == _nextBlock.Get())) return;
  _nextBlock.Reset(block);
  onApproachingBlock.Invoke(block);
}

void ComplexPathFollower::MoveStep(const Vector3& target) {
  const float dt = GetWorld().GetTime().DeltaTime();
  const NodeComplex* active = _activeNodeComplex.Get();
  const float goal = active && active->overrideSpeed ? active->speedMultiplier : 1.0f;
  // With smoothSpeed 5 and a 0.02 s frame the multiplier changes by at most 0.1, so going from 1
  // to 2 takes ten frames. It is updated before the move, which already uses the new value.
  _speedMultiplier = engine::mathf::MoveTowards(_speedMultiplier, goal, smoothSpeed * dt);

  engine::Transform& transform = GetTransform();
  // Distance left over on reaching the point is not carried on: with points 0.05 apart, a step of
  // 0.2 still moves only 0.05.
  transform.SetPosition(
      engine::mathf::MoveTowards(transform.Position(), target, moveSpeed * _speedMultiplier * dt));
  // Turning comes after the move because the Forward and HardTurn directions are measured from the
  // new position.
  Rotate();
  // The value stays below 1: with 40 points the last one written is 39 / 40 = 0.975. The end is
  // signalled by OnEndReached instead.
  relativePosition = static_cast<float>(_index) / static_cast<float>(path->Positions().size());
}

void ComplexPathFollower::Rotate() {
  const float dt = GetWorld().GetTime().DeltaTime();
  const std::vector<Vector3>& route = path->Positions();
  const auto count = static_cast<int>(route.size());
  engine::Transform& transform = GetTransform();
  switch (followRotation) {
    case FollowRotation::None:
      return;
    case FollowRotation::Normal: {
      const Vector3 up = transform.Up();
      const Vector3 goal = path->Normals()[static_cast<std::size_t>(_index)];
      // The tip of the up vector moves in a straight line by at most multiplier x frame time, 0.02
      // at multiplier 1 and 0.02 s; rotationSpeed has no part in this mode.
      const Vector3 turned = engine::mathf::MoveTowards(up, goal, _speedMultiplier * dt);
      transform.SetRotation(engine::rotation::FromToRotation(up, turned) * transform.Rotation());
      return;
    }
    case FollowRotation::Forward: {
      // Look a tenth of the route ahead; near the end there is nothing that far to turn to.
      const int ahead = static_cast<int>(std::ceil(static_cast<float>(count) / 10.0f));
      // With 95 points the look-ahead is ceil(9.5) = 10, so from index 85 on the object keeps its
      // rotation.
      if (_index + ahead >= count) return;
      const Vector3 d = engine::mathf::Normalized(
          route[static_cast<std::size_t>(_index) + static_cast<std::size_t>(ahead)] - transform.Position());
      const engine::Quaternion goal = engine::rotation::LookRotation(d, engine::axis::Up);
      transform.SetRotation(engine::rotation::RotateTowards(transform.Rotation(), goal, rotationSpeed * dt));
      return;
    }
    case FollowRotation::HardTurn: {
      if (_index + 1 >= count) return;
      Vector3 d = route[static_cast<std::size_t>(_index) + 1] - transform.Position();
      // Dropping the height difference keeps the heading level, so slopes do not pitch the object.
      d.y = 0.0f;
      const engine::Quaternion goal =
          engine::rotation::LookRotation(engine::mathf::Normalized(d), engine::axis::Up);
      // At multiplier 1 and 0.02 s this allows 5 degrees a frame, so a 90 degree corner takes 18
      // frames. A slowed follower also turns more slowly.
      transform.SetRotation(engine::rotation::RotateTowards(
          transform.Rotation(), goal, _speedMultiplier * kHardTurnDegreesPerSecond * dt));
      return;
    }
  }
  // Every case above returns, so only a value outside the enum gets here.
  throw std::out_of_range("ComplexPathFollower on '" + Name() + "': followRotation " +
                          std::to_string(static_cast<int>(followRotation)) +
                          " is none of None (0), Normal (1), Forward (2), HardTurn (3)");
}

// _index, _activeNodeComplex and _nextBlock are not registered as fields; ResetToStart sets them
// at each start.
void ComplexPathFollower::Reflect(engine::reflect::TypeRegistry& types) {
  types.Enum<FollowRotation>("ComplexPathFollower.FollowRotation", {{"None", FollowRotation::None},
                                                                    {"Normal", FollowRotation::Normal},
                                                                    {"Forward", FollowRotation::Forward},
                                                                    {"HardTurn", FollowRotation::HardTurn}});
  types.Component<ComplexPathFollower>("ComplexPathFollower")
      .Base<engine::Behaviour>()
      .Field("path", &ComplexPathFollower::path)
      .Field("followOnStart", &ComplexPathFollower::followOnStart)
      .Field("stopOnTrigger", &ComplexPathFollower::stopOnTrigger)
      .Field("smoothSpeed", &ComplexPathFollower::smoothSpeed)
      .Field("followRotation", &ComplexPathFollower::followRotation)
      .Field("loop", &ComplexPathFollower::loop)
      .Field("relativePosition", &ComplexPathFollower::relativePosition)
      .Field("moveSpeed", &ComplexPathFollower::moveSpeed)
      .Field("rotationSpeed", &ComplexPathFollower::rotationSpeed)
      .Field("_speedMultiplier", &ComplexPathFollower::_speedMultiplier);
}

}  // namespace Qorvex::PathCreator
