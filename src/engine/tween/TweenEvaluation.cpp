// TweenManager: the general lane, one tween at a time: start, loops, eases, writes and callbacks.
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

namespace {
// Packs the current value into four floats so that Start can treat the three value types alike;
// unused components are 0.
Vector4 ValueNow(const detail::TweenExtras& x) {
  switch (x.valueType) {
    case detail::ValueType::Float:
      return Vector4(x.getFloat(), 0.0f, 0.0f, 0.0f);
    case detail::ValueType::Vector:
      return V4(x.getVector());
    case detail::ValueType::Color:
      return C4(x.getColor());
  }
  return Vector4(0.0f);
}
}  // namespace

bool TweenManager::TargetsAlive(const Record& r) const {
  // A null handle sets no condition, so a tween with neither a life nor a link always passes.
  return (!r.life || Object::Alive(r.life)) && (!r.link || Object::Alive(r.link));
}

// Retires a record and, through its entries, every part of a sequence. The extras are left in
// place because a callback stored there may be running.
void TweenManager::End(std::uint32_t index) {
  Record& r = At(index);
  // Makes a second call harmless; otherwise the index would go into `ended_` twice.
  if (!r.alive) return;
  r.alive = false;
  // A new generation makes existing handles stop matching. Zero is skipped on wrap-around because
  // a default-made handle carries it.
  if (++r.generation == 0) r.generation = 1;
  if (r.slot != kNoRecord) {
    // The entry is only marked, not erased, so the positions of the other entries in `active_`
    // stay valid for whoever is walking the list.
    active_[r.slot].lane = Lane::Gone;
    r.slot = kNoRecord;
    holes_ = true;
  }
  ended_.push_back(index);
  for (const SequenceEntry& entry : r.extras->entries)
    if (entry.child != kNoRecord) End(entry.child);
}

void TweenManager::Step(std::uint32_t index, double dt) {
  Record& r = At(index);
  if (!TargetsAlive(r)) return End(index);
  r.position += dt;
  if (r.position < 0.0) return;  // still in its delay
  if (!r.started) Start(r);
  // Copied before Render, since a callback may end the tween and change the record's generation.
  const std::uint32_t generation = r.generation;
  if (Render(index, r.position) && StillThere(index, generation)) Finish(index);
}

void TweenManager::Finish(std::uint32_t index) {
  Record& r = At(index);
  // Tested again because a setter or callback in the last Render may have destroyed the target;
  // the tween then ends without its completion.
  const bool targetsAlive = TargetsAlive(r);
  // Ended first: the completion may complete this tween again, which must find it ended. It runs
  // in place, so the record keeps its list for the next tween (no new list per completion): no
  // record is reused before the next compaction, and the list's own rule keeps a running callback
  // alive should it be cleared meanwhile.
  End(index);
  if (targetsAlive) r.extras->onComplete.Invoke();
}

// Runs one callback list and returns false when the tween is gone, before or after the call. The
// caller must then stop working on the record.
bool TweenManager::Fire(std::uint32_t index, CallbackList<void()> detail::TweenExtras::*callback) {
  Record& r = At(index);
  CallbackList<void()>& fn = (*r.extras).*callback;
  if (fn.Empty()) return true;
  if (!TargetsAlive(r)) {
    End(index);
    return false;
  }
  const std::uint32_t generation = r.generation;
  fn.Invoke();  // the extras are kept per slot, so `fn` outlives the call even if the tween ends
  return StillThere(index, generation);
}

// Takes the start value at the first step after the delay, not at creation, so the tween sets out
// from wherever its target is by then.
void TweenManager::Start(Record& r) {
  r.started = true;
  r.completedLoops = 0;
  // Only the transform kinds may use this pointer: for Field the target is a float, and for the
  // value kinds it is null.
  auto* t = static_cast<Transform*>(r.target);
  switch (r.kind) {
    case TweenKind::Position:
      r.from = V4(r.local ? t->LocalPosition() : t->Position());
      break;
    case TweenKind::LocalAxis:
      r.from.x = t->LocalPosition()[r.axis];
      break;
    case TweenKind::RotateShortest:
      r.from = Q4(r.local ? t->LocalRotation() : t->Rotation());
      // Rotations combine by multiplication, so this case returns before the component sum at the
      // end. Multiplying on the right adds the turn about the object's own axes.
      if (r.relative) r.to = Q4(Q(r.from) * Q(r.to));
      return;
    case TweenKind::RotateEuler:
      r.from = V4(r.local ? t->LocalEulerAngles() : t->EulerAngles());
      break;
    case TweenKind::Scale:
      r.from = V4(t->LocalScale());
      break;
    case TweenKind::PunchPosition:
      r.from = V4(t->LocalPosition());
      // The punches return early because `to` is a strength; adding the start value to it would
      // distort the swing.
      return;
    case TweenKind::PunchRotation:
      r.from = Q4(t->LocalRotation());
      return;
    case TweenKind::PunchScale:
      r.from = V4(t->LocalScale());
      return;
    case TweenKind::MoveBy:
    case TweenKind::RotateAddLocal:
    case TweenKind::RotateAddWorld:
      // Nothing has been added yet, so the first write applies the whole amount reached so far.
      r.prev = Vector4(0.0f);
      return;
    case TweenKind::Field:
      r.from.x = *static_cast<float*>(r.target);
      break;
    case TweenKind::Value:
      r.from = ValueNow(*r.extras);
      break;
    case TweenKind::Int:
      r.extras->intFrom = r.extras->getInt();
      if (r.relative) r.extras->intTo += r.extras->intFrom;
      return;
    case TweenKind::Path: {
      const Vector3 start = t->Position();
      // The present position becomes the first waypoint unless it lies within a millionth of a
      // unit of it (the limit is squared), which would give a segment of almost no length.
      if (mathf::SqrMagnitude(r.extras->waypoints.front() - start) > 1e-12f)
        r.extras->waypoints.insert(r.extras->waypoints.begin(), start);
      r.extras->path.Build(r.extras->waypoints, r.extras->subdivisions);
      return;
    }
    case TweenKind::Sequence:
      r.extras->cursor = -1.0;
      r.extras->sequenceLoop = 0;
      return;
  }
  // Turns an offset into an end value: from 2 with an offset of 3, the goal becomes 5.
  if (r.relative) r.to += r.from;
}

// Turns a position into a loop number and a time within it, writes the value, then fires
// callbacks. With duration 2 and 3 loops, position 5 gives loop 2 at 0.5; position 6 gives loop 2
// at 1 and returns true. False means unfinished or already gone.
bool TweenManager::Render(std::uint32_t index, double position) {
  Record& r = At(index);
  const bool endless = r.loops < 0;
  int loop = 0;
  int completed = 0;
  double u = 1.0;
  bool done = false;
  const double d = r.duration;
  // Testing the duration first keeps a zero out of the division below. An endless tween of zero
  // duration shows its end value and is never done.
  if (d <= 0.0 || (!endless && position >= d * r.loops)) {
    loop = endless ? 0 : r.loops - 1;
    done = !endless;
    completed = endless ? 0 : r.loops;
  } else {
    // position >= 0 here, so truncation is the floor; one division, no libm call.
    const double legs = position / d;
    const auto whole = static_cast<std::int64_t>(legs);
    loop = static_cast<int>(whole);
    completed = loop;
    u = legs - static_cast<double>(whole);
  }
  // Odd Yoyo loops run backwards: the last of 4 loops has index 3, so its final time of 1 turns
  // into 0 and the value ends where it began.
  u = LegTime(u, r.loopType == LoopType::Yoyo && (loop & 1));
  const float t = static_cast<float>(u);
  const float eased = r.ease ? r.ease(t) : r.extras->customEase(t);

  // The test after Apply relies on the order of TweenKind: kinds that call the game's code must
  // come at or after Value.
  const std::uint32_t generation = r.generation;
  Apply(index, r, eased, loop, u);
  // Only setters and sequences run code of the game inside Apply.
  if (r.kind >= TweenKind::Value && !StillThere(index, generation)) return false;
  // One long frame can finish several loops; going from 1 to 3 fires the step callback twice.
  int newlyCompleted = completed - r.completedLoops;
  r.completedLoops = completed;
  if (r.hasStepCallback)
    for (; newlyCompleted > 0; --newlyCompleted)
      if (!Fire(index, &detail::TweenExtras::onStepComplete)) return false;
  if (r.hasUpdateCallback && !Fire(index, &detail::TweenExtras::onUpdate)) return false;
  return done;
}

// `e` is the eased progress and may leave 0..1 with Back or Elastic; `u` is the uneased time, used
// only by sequences.
void TweenManager::Apply(std::uint32_t index, Record& r, float e, int loop, double u) {
  switch (r.kind) {
    case TweenKind::Field:
      *static_cast<float*>(r.target) = Mix(r.from.x, r.to.x, e);
      return;
    case TweenKind::Value:
      switch (r.extras->valueType) {
        case detail::ValueType::Float:
          SetterOf(index)(Mix(r.from.x, r.to.x, e));
          return;
        case detail::ValueType::Vector:
          r.extras->setVector(V3(Mix(r.from, r.to, e)));
          return;
        case detail::ValueType::Color: {
          const Vector4 c = Mix(r.from, r.to, e);
          r.extras->setColor(Color{c.x, c.y, c.z, c.w});
          return;
        }
      }
      return;
    case TweenKind::Int: {
      const double span = static_cast<double>(r.extras->intTo - r.extras->intFrom);
      // Rounds to the nearest whole number, halves away from zero: from 10 to 13 at 0.5, the 1.5
      // becomes 2 and the setter gets 12.
      r.extras->setInt(static_cast<int>(r.extras->intFrom + std::llround(span * e)));
      return;
    }
    case TweenKind::Sequence: {
      // Unless the timeline itself is eased, keep the time in double: parts placed at whole times
      // must not start a hair early.
      const double eased = r.ease == EaseFunctionOf(Ease::Linear) ? u : static_cast<double>(e);
      RenderSequence(index, eased * r.duration, loop);
      return;
    }
    default:
      ApplyTransform(r, *static_cast<Transform*>(r.target), e);
      return;
  }
}

// The record is not const because MoveBy and the adding rotations store in `prev` how much they
// have applied.
void TweenManager::ApplyTransform(Record& r, Transform& t, float e) {
  switch (r.kind) {
    case TweenKind::Position: {
      const Vector3 p = Mix(V3(r.from), V3(r.to), e);
      r.local ? t.SetLocalPosition(p) : t.SetPosition(p);
      return;
    }
    case TweenKind::LocalAxis: {
      // The position is read afresh so that the other two axes keep whatever else has moved them.
      Vector3 p = t.LocalPosition();
      p[r.axis] = Mix(r.from.x, r.to.x, e);
      t.SetLocalPosition(p);
      return;
    }
    case TweenKind::MoveBy: {
      const Vector4 now = r.to * e;
      const Vector3 delta = V3(now - r.prev);
      // With an offset of 4, progress from 0.25 to 0.5 takes `now` from 1 to 2 and moves the
      // object by 1. When a Restart loop drops progress back to 0, the difference is negative and
      // takes the offset back.
      r.prev = now;
      r.local ? t.SetLocalPosition(t.LocalPosition() + delta) : t.SetPosition(t.Position() + delta);
      return;
    }
    case TweenKind::RotateShortest: {
      // Unclamped, so that easing curves that overshoot can turn past the goal and come back.
      const Quaternion q = rotation::SlerpUnclamped(Q(r.from), Q(r.to), e);
      r.local ? t.SetLocalRotation(q) : t.SetRotation(q);
      return;
    }
    case TweenKind::RotateEuler: {
      // Mixing the angles before converting keeps full turns: from 0 to 720 degrees, progress 0.25
      // gives 180.
      const Quaternion q = rotation::Euler(Mix(V3(r.from), V3(r.to), e));
      r.local ? t.SetLocalRotation(q) : t.SetRotation(q);
      return;
    }
    case TweenKind::RotateAddLocal:
    case TweenKind::RotateAddWorld: {
      // Undo what was added so far and add the new amount: exact however the angles compose.
      const Vector4 now = r.to * e;
      const Quaternion step = glm::inverse(rotation::Euler(V3(r.prev)));
      const Quaternion add = rotation::Euler(V3(now));
      r.prev = now;
      if (r.kind == TweenKind::RotateAddLocal) {
        // Factors on the right turn about the object's own axes, those on the left in the other
        // branch about the world's. Either way the inverse of the earlier amount cancels it before
        // the new one applies.
        t.SetLocalRotation(t.LocalRotation() * step * add);
      } else {
        t.SetRotation(add * step * t.Rotation());
      }
      return;
    }
    case TweenKind::Scale:
      t.SetLocalScale(Mix(V3(r.from), V3(r.to), e));
      return;
    case TweenKind::PunchPosition:
      // Measured from the saved start, so a punch overwrites other movement of the local position
      // while it runs.
      t.SetLocalPosition(V3(r.from) + PunchOffset(V3(r.to), e, r.vibrato, r.elasticity));
      return;
    case TweenKind::PunchScale:
      t.SetLocalScale(V3(r.from) + PunchOffset(V3(r.to), e, r.vibrato, r.elasticity));
      return;
    case TweenKind::PunchRotation:
      t.SetLocalRotation(Q(r.from) * rotation::Euler(PunchOffset(V3(r.to), e, r.vibrato, r.elasticity)));
      return;
    case TweenKind::Path: {
      // Progress is a share of the length, so a linear ease gives constant speed. PointAt clamps,
      // so an overshooting ease stops at the ends of the path.
      const float distance = e * r.extras->path.Length();
      t.SetPosition(r.extras->path.PointAt(distance));
      if (r.orient) {
        const Vector3 direction = r.extras->path.DirectionAt(distance);
        // A path of a single point has a zero direction, from which no rotation can be made; the
        // object then keeps the one it has.
        if (mathf::SqrMagnitude(direction) > 0.0f) t.SetRotation(rotation::LookRotation(direction));
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
