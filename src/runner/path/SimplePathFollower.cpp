/*
 * Walks the object from point to point by keeping an index into the path's positions and a copy of
 * the current destination. Start builds the route and must run before Update has anything to
 * follow; StartFollowPath and StopFollowPath only flip the flag that Update tests.
 */
#include "runner/path/SimplePathFollower.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"

using engine::Vector3;

float SimplePathFollower::RelativePosition() const {
  const std::size_t count = path ? path->Positions().size() : 0;
  if (count == 0) return 0.0f;
  // With 20 points, heading for the last one (index 19) gives 0.95; 1 is reached only once the
  // index has passed the end.
  return engine::mathf::Clamp01(static_cast<float>(_index) / static_cast<float>(count));
}

void SimplePathFollower::Start() {
  if (!path) path.Reset(GetWorld().FindObjectOfType<Qorvex::PathCreator::Path>());
  if (!path) return;
  path->CreatePath();
  const std::vector<Vector3>& route = path->Positions();
  if (route.size() < 2)
    throw std::logic_error(
        "SimplePathFollower on '" + Name() + "': the path '" + path->Name() + "' has " +
        std::to_string(route.size()) +
        " route points; it needs at least two (two nodes below a block and resolution >= 1)");
  // Point 0 is never a destination: the object walks straight to point 1 from wherever it stands.
  _index = 1;
  _destinationPosition = route[1];
  _canMove = autoStart;
}

void SimplePathFollower::Update() {
  if (!_canMove || !path) return;
  engine::Transform& transform = GetTransform();
  const Vector3 toDestination = _destinationPosition - transform.Position();
  const Vector3 direction = engine::mathf::Normalized(toDestination);
  if (engine::mathf::SqrMagnitude(toDestination) < 1.0f) {
    const std::vector<Vector3>& route = path->Positions();
    // At most one point is passed per frame, however long the frame was.
    ++_index;
    if (_index < static_cast<int>(route.size())) {
      _destinationPosition = route[static_cast<std::size_t>(_index)];
    } else {
      // Cleared before the listeners run, so a StartFollowPath call made by one of them is not
      // undone here.
      _canMove = false;
      _onEndReached.Invoke();
    }
  }
  transform.SetPosition(transform.Position() + direction * speed * GetWorld().GetTime().DeltaTime());
}

void SimplePathFollower::SetRelativePosition() {
  if (!path) return;
  path->CreatePath();
  if (path->Positions().empty()) return;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(path->Positions()[0]);
  // Multiplying on the left applies the tilt in world space, on top of the rotation the object
  // already has.
  transform.SetRotation(engine::rotation::FromToRotation(transform.Up(), path->Normals()[0]) *
                        transform.Rotation());
}

void SimplePathFollower::Reflect(engine::reflect::TypeRegistry& types) {
  types.Component<SimplePathFollower>("SimplePathFollower")
      .Base<engine::Behaviour>()
      .Field("path", &SimplePathFollower::path)
      .Field("autoStart", &SimplePathFollower::autoStart)
      .Field("speed", &SimplePathFollower::speed);
}
