// TweenManager: the fast lane, runs of plain tweens of one kind stepped without callbacks.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

template <FastKind K>
bool StepPlain(ActiveTween& f, double scaledDt, double unscaledDt) {
  const double position = f.position + (f.unscaled ? unscaledDt : scaledDt);
  if (!(position >= 0.0 && position < f.end) || !Object::Alive(f.life)) return false;
  f.position = position;
  const double legs = position / static_cast<double>(f.duration);
  const auto whole = static_cast<std::int64_t>(legs);
  const double u = legs - static_cast<double>(whole);
  const float e = f.ease(static_cast<float>(LegTime(u, f.yoyo && (whole & 1))));
  if constexpr (K == FastKind::Field) {
    *static_cast<float*>(f.target) = Mix(f.from.x, f.to.x, e);
  } else if constexpr (K == FastKind::Setter) {
    (*static_cast<std::function<void(float)>*>(f.target))(Mix(f.from.x, f.to.x, e));
  } else if constexpr (K == FastKind::Position) {
    static_cast<Transform*>(f.target)->SetPosition(Mix(f.from, f.to, e));
  } else if constexpr (K == FastKind::LocalPosition) {
    static_cast<Transform*>(f.target)->SetLocalPosition(Mix(f.from, f.to, e));
  } else if constexpr (K == FastKind::LocalAxis) {
    auto* t = static_cast<Transform*>(f.target);
    Vector3 p = t->LocalPosition();
    p[f.axis] = Mix(f.from.x, f.to.x, e);
    t->SetLocalPosition(p);
  } else {
    static_cast<Transform*>(f.target)->SetLocalScale(Mix(f.from, f.to, e));
  }
  return true;
}

// Steps the fast tweens of kind K from `first` on; returns where it stopped (another kind, another
// lane, or a tween whose frame is not plain).
template <FastKind K>
std::size_t StepRun(ActiveTween* entries, std::size_t first, std::size_t count, double scaledDt,
                    double unscaledDt) {
  std::size_t i = first;
  for (; i < count; ++i) {
    ActiveTween& f = entries[i];
    if (f.lane != Lane::Fast || f.kind != K || !StepPlain<K>(f, scaledDt, unscaledDt)) break;
  }
  return i;
}

// The same for setters, which are game code: one may make tweens (moving the list, so every entry
// is found by index again) or end tweens (which then read as gone), as on the general lane.
std::size_t StepSetterRun(std::vector<ActiveTween>& active, std::size_t first, double scaledDt,
                          double unscaledDt) {
  std::size_t i = first;
  for (; i < active.size(); ++i) {
    ActiveTween& f = active[i];
    if (f.lane != Lane::Fast || f.kind != FastKind::Setter ||
        !StepPlain<FastKind::Setter>(f, scaledDt, unscaledDt))
      break;
  }
  return i;
}

}  // namespace

std::size_t TweenManager::StepFastRun(std::size_t first, double scaledDt, double unscaledDt) {
  // Plain steps call nothing that could grow the list, so its storage holds still for the run
  // (setters aside).
  ActiveTween* const entries = active_.data();
  const std::size_t count = active_.size();
  switch (entries[first].kind) {
    case FastKind::Field:
      return StepRun<FastKind::Field>(entries, first, count, scaledDt, unscaledDt);
    case FastKind::Position:
      return StepRun<FastKind::Position>(entries, first, count, scaledDt, unscaledDt);
    case FastKind::LocalPosition:
      return StepRun<FastKind::LocalPosition>(entries, first, count, scaledDt, unscaledDt);
    case FastKind::LocalAxis:
      return StepRun<FastKind::LocalAxis>(entries, first, count, scaledDt, unscaledDt);
    case FastKind::Scale:
      return StepRun<FastKind::Scale>(entries, first, count, scaledDt, unscaledDt);
    case FastKind::Setter:
      return StepSetterRun(active_, first, scaledDt, unscaledDt);
  }
  return first;
}

// ---------------------------------------------------------------- lanes

bool TweenManager::FitsFastLane(const Record& r) const {
  switch (r.kind) {
    case TweenKind::Field:
    case TweenKind::Position:
    case TweenKind::LocalAxis:
    case TweenKind::Scale:
      break;
    case TweenKind::Value:
      if (r.extras->valueType != detail::ValueType::Float) return false;
      break;
    default:
      return false;
  }
  // Started and past its delay, so no start value left to read; nothing to call but the ease;
  // one object whose life to watch. Not finished: completions stay with the general lane.
  return r.alive && r.started && !r.paused && r.parent == kNoRecord && r.position >= 0.0 && r.ease &&
         !r.hasStepCallback && !r.hasUpdateCallback && r.life && !r.link && r.duration > 0.0f &&
         (r.loops < 0 || r.position < static_cast<double>(r.duration) * r.loops);
}

void TweenManager::Promote(std::size_t slot) {
  ActiveTween& f = active_[slot];
  const Record& r = At(f.record);
  f.position = r.position;
  f.end = r.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(r.duration) * r.loops;
  f.ease = r.ease;
  f.target = r.target;
  f.from = V3(r.from);
  f.to = V3(r.to);
  f.duration = r.duration;
  f.life = r.life;
  f.axis = r.axis;
  f.yoyo = r.loopType == LoopType::Yoyo;
  f.unscaled = r.unscaled;
  switch (r.kind) {
    case TweenKind::Field:
      f.kind = FastKind::Field;
      break;
    case TweenKind::Position:
      f.kind = r.local ? FastKind::LocalPosition : FastKind::Position;
      break;
    case TweenKind::LocalAxis:
      f.kind = FastKind::LocalAxis;
      break;
    case TweenKind::Value:
      f.kind = FastKind::Setter;
      f.target = &SetterOf(f.record);
      break;
    default:
      f.kind = FastKind::Scale;
      break;
  }
  f.lane = Lane::Fast;
}

void TweenManager::Demote(ActiveTween& f) {
  Record& r = At(f.record);
  r.position = f.position;
  // What Render would have counted at this position (fast tweens are never past their end).
  r.completedLoops =
      static_cast<int>(static_cast<std::int64_t>(f.position / static_cast<double>(f.duration)));
  f.lane = Lane::General;
}

void TweenManager::Demote(std::uint32_t index) {
  const Record& r = At(index);
  if (r.slot != kNoRecord && active_[r.slot].lane == Lane::Fast) Demote(active_[r.slot]);
}

}  // namespace engine
