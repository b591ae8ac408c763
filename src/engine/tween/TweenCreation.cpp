// TweenManager: making tweens of transforms, fields, values and sequences.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/tween/detail/TweenMath.h"

namespace engine {

using detail::ActiveTween;
using detail::FastKind;
using detail::kNoRecord;
using detail::Lane;
using detail::SequenceEntry;
using detail::TweenKind;
using detail::TweenRecord;
using namespace tween_math;

// ---------------------------------------------------------------- creation

Tween TweenManager::Move(Transform& t, const Vector3& to, float duration) {
  // The flag selects world space here and local space in LocalMove; Start and ApplyTransform read
  // it back as `local`.
  return CreateTransform(TweenKind::Position, t, false, V4(to), duration);
}

Tween TweenManager::LocalMove(Transform& t, const Vector3& to, float duration) {
  return CreateTransform(TweenKind::Position, t, true, V4(to), duration);
}

Tween TweenManager::LocalMoveAxis(Transform& t, int axis, float to, float duration) {
  // Checked before the tween is made, so a bad axis throws without leaving a record behind. The
  // number later indexes the position vector directly.
  if (axis < 0 || axis > 2)
    throw std::invalid_argument("TweenManager::LocalMoveAxis: axis must be 0 (x), 1 (y) or 2 (z)");
  // The goal sits in x whichever axis is meant. With axis 1 and a goal of 3 the record holds (3,
  // 0, 0, 0), and ApplyTransform writes 3 into y at the end.
  Tween tween = CreateTransform(TweenKind::LocalAxis, t, true, Vector4(to, 0.0f, 0.0f, 0.0f), duration);
  At(tween.index_).axis = static_cast<std::uint8_t>(axis);
  return tween;
}

Tween TweenManager::MoveBy(Transform& t, const Vector3& offset, float duration) {
  // Here the goal vector holds an offset; ApplyTransform adds only its growth since the last
  // write, so other movement of the object is kept.
  return CreateTransform(TweenKind::MoveBy, t, false, V4(offset), duration);
}

Tween TweenManager::LocalMoveBy(Transform& t, const Vector3& offset, float duration) {
  return CreateTransform(TweenKind::MoveBy, t, true, V4(offset), duration);
}

Tween TweenManager::Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
  switch (mode) {
    // Becoming a quaternion drops whole turns: from no rotation, a goal of (0, 270, 0) is reached
    // by turning 90 degrees the other way.
    case RotateMode::Shortest:
      return Rotate(t, rotation::Euler(euler), duration);
    // The angles stay in degrees, since a quaternion could not tell 720 from 0.
    case RotateMode::Beyond360:
      return CreateTransform(TweenKind::RotateEuler, t, false, V4(euler), duration);
    case RotateMode::LocalAxisAdd:
      return CreateTransform(TweenKind::RotateAddLocal, t, false, V4(euler), duration);
    case RotateMode::WorldAxisAdd:
      return CreateTransform(TweenKind::RotateAddWorld, t, false, V4(euler), duration);
  }
  // Reached only by a value outside the enum; the empty handle makes every later call in the chain
  // do nothing.
  return {};
}

Tween TweenManager::LocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
  switch (mode) {
    case RotateMode::Shortest:
      return LocalRotate(t, rotation::Euler(euler), duration);
    case RotateMode::Beyond360:
      return CreateTransform(TweenKind::RotateEuler, t, true, V4(euler), duration);
    // Adding rotations does not depend on the space the goal was given in.
    default:
      // Only the two adding modes get here, and Rotate handles both itself, so the two functions
      // cannot call each other in a circle.
      return Rotate(t, euler, duration, mode);
  }
}

Tween TweenManager::Rotate(Transform& t, const Quaternion& to, float duration) {
  return CreateTransform(TweenKind::RotateShortest, t, false, Q4(to), duration);
}

Tween TweenManager::LocalRotate(Transform& t, const Quaternion& to, float duration) {
  return CreateTransform(TweenKind::RotateShortest, t, true, Q4(to), duration);
}

Tween TweenManager::Scale(Transform& t, const Vector3& to, float duration) {
  return CreateTransform(TweenKind::Scale, t, true, V4(to), duration);
}

Tween TweenManager::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                               float elasticity) {
  // The goal vector holds the strength of the punch, not an end value; Start saves the scale it
  // swings around.
  Tween tween = CreateTransform(TweenKind::PunchScale, t, true, V4(punch), duration);
  At(tween.index_).vibrato = vibrato;
  // Held to 0..1, so 1.5 is stored as 1; vibrato is stored as given.
  At(tween.index_).elasticity = mathf::Clamp01(elasticity);
  return tween;
}

Tween TweenManager::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato,
                                  float elasticity) {
  Tween tween = PunchScale(t, punch, duration, vibrato, elasticity);
  // Only the kind differs from a scale punch. It is switched before the tween starts, so Start
  // saves the local position instead of the scale.
  At(tween.index_).kind = TweenKind::PunchPosition;
  return tween;
}

Tween TweenManager::PunchRotation(Transform& t, const Vector3& punchDegrees, float duration, int vibrato,
                                  float elasticity) {
  Tween tween = PunchScale(t, punchDegrees, duration, vibrato, elasticity);
  // As in PunchPosition, the kind must be set before Start, which then saves a quaternion; the
  // punch itself stays in Euler degrees.
  At(tween.index_).kind = TweenKind::PunchRotation;
  return tween;
}

Tween TweenManager::Path(Transform& t, std::span<const Vector3> points, float duration,
                         const PathOptions& options) {
  // Start reads the first waypoint without a test of its own, so an empty list has to be refused
  // here.
  if (points.empty())
    throw std::invalid_argument("TweenManager::Path needs at least one point to pass through");
  Tween tween = CreateTransform(TweenKind::Path, t, false, Vector4(0.0f), duration);
  Record& r = At(tween.index_);
  r.extras->waypoints.reserve(points.size() + 1);  // room for the start point, added when the tween starts
  // The points are copied, so the caller's span may go away after the call; assign keeps the room
  // reserved above.
  r.extras->waypoints.assign(points.begin(), points.end());
  r.extras->subdivisions = std::max(1, options.subdivisions);
  r.orient = options.orient;
  return tween;
}

Tween TweenManager::Field(TweenTarget target, float& field, float to, float duration) {
  std::uint32_t index = 0;
  // The field's address is kept and written on later frames for as long as target.life is alive,
  // so the field must live at least as long as that object.
  Tween tween = Create(TweenKind::Field, target.life, target.key, &field, duration, &index);
  At(index).to.x = to;
  return tween;
}

Tween TweenManager::Float(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                          float to, float duration) {
  std::uint32_t index = 0;
  // There is no address to write to: Start calls the getter once for the start value, and Apply
  // calls the setter at every render.
  Tween tween = Create(TweenKind::Value, target.life, target.key, nullptr, duration, &index);
  Record& r = At(index);
  r.to.x = to;
  r.extras->valueType = detail::ValueType::Float;
  r.extras->getFloat = std::move(get);
  SetterOf(index) = std::move(set);
  return tween;
}

Tween TweenManager::Int(TweenTarget target, std::function<int()> get, std::function<void(int)> set, int to,
                        float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(TweenKind::Int, target.life, target.key, nullptr, duration, &index);
  Record& r = At(index);
  // Whole numbers are kept apart from the float vector, because a float cannot hold every int
  // beyond 16777216 exactly.
  r.extras->intTo = to;
  r.extras->getInt = std::move(get);
  r.extras->setInt = std::move(set);
  return tween;
}

Tween TweenManager::Vector(TweenTarget target, std::function<Vector3()> get,
                           std::function<void(const Vector3&)> set, const Vector3& to, float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(TweenKind::Value, target.life, target.key, nullptr, duration, &index);
  Record& r = At(index);
  r.to = V4(to);
  // ValueNow and Apply choose the getter and setter by this tag, so it must match the pair stored
  // below.
  r.extras->valueType = detail::ValueType::Vector;
  r.extras->getVector = std::move(get);
  r.extras->setVector = std::move(set);
  return tween;
}

Tween TweenManager::ColorTo(TweenTarget target, std::function<Color()> get,
                            std::function<void(const Color&)> set, const Color& to, float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(TweenKind::Value, target.life, target.key, nullptr, duration, &index);
  Record& r = At(index);
  r.to = C4(to);
  r.extras->valueType = detail::ValueType::Color;
  r.extras->getColor = std::move(get);
  r.extras->setColor = std::move(set);
  return tween;
}

Sequence TweenManager::CreateSequence() {
  std::uint32_t index = 0;
  // With a null life handle, TargetsAlive can stop the sequence only through an object given to
  // LinkTo.
  Create(TweenKind::Sequence, Handle{}, nullptr, nullptr, 0.0f, &index);
  // Replaces the default ease, which would bend the whole timeline. Apply also compares against
  // this very function to decide whether it can pass the time on in double.
  At(index).ease = EaseFunctionOf(Ease::Linear);
  // Create returns a plain Tween, so a Sequence handle is built for the same record from its index
  // and current generation.
  return Sequence(this, index, At(index).generation);
}

}  // namespace engine
