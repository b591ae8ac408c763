#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

using detail::ActiveTween;
using detail::FastKind;
using detail::kNoRecord;
using detail::Lane;
using detail::SequenceEntry;
using detail::TweenKind;
using detail::TweenRecord;

Vector4 V4(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector3 V3(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 Q4(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Q(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 C4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Exact at both ends, so a finished tween lands on its end value bit for bit.
template <class T>
T Mix(const T& a, const T& b, float e) {
  return a * (1.0f - e) + b * e;
}

// Decaying swings out and back; zero at e = 1.
Vector3 PunchOffset(const Vector3& punch, float e, int vibrato, float elasticity) {
  if (e >= 1.0f) return Vector3(0.0f);
  const float swings = static_cast<float>(std::max(1, vibrato));
  float s = std::sin(e * swings * mathf::Pi);
  if (s < 0.0f) s *= elasticity;
  return punch * (s * (1.0f - e));
}

// The eased input of a leg at fraction u of it: a yoyo runs its odd legs backwards. One place for
// both lanes, so that a tween writes the same bits on either. A select rather than arithmetic: it
// keeps the mirror exact, and the dependency chain of a plain frame short.
double LegTime(double u, bool back) { return back ? 1.0 - u : u; }

// One plain frame of a fast tween, with the same arithmetic as Render, so that a tween writes the
// same bits on either lane. False, with the tween untouched, for a frame the general lane must do
// (the end and completion, time running back into the delay, a destroyed target).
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

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {
  hook_ = world_.AddPhaseHook(FramePhase::Tweens, [this] {
    const Time& time = world_.GetTime();
    Advance(time.DeltaTime(), time.UnscaledDeltaTime());
  });
}

TweenManager::~TweenManager() { world_.RemovePhaseHook(hook_); }

// ---------------------------------------------------------------- pool

TweenManager::Record* TweenManager::Find(const Tween& handle) {
  if (handle.manager_ != this || handle.index_ >= size_) return nullptr;
  Record& r = At(handle.index_);
  return r.alive && r.generation == handle.generation_ ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(const Tween& handle) const {
  return const_cast<TweenManager*>(this)->Find(handle);
}

TweenManager::Record* TweenManager::Edit(const Tween& handle) {
  Record* r = Find(handle);
  if (r) Demote(handle.index_);
  return r;
}

std::uint32_t TweenManager::Acquire() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<Record[]>(kChunk));
    index = size_++;
  }
  Record& r = At(index);
  if (!r.extras) r.extras = std::make_unique<detail::TweenExtras>();
  // Reset the per-tween state; callbacks and buffers were cleared on release (buffers keep
  // their capacity, which is what makes a reused record free of allocation).
  r.position = 0.0;
  r.duration = 0.0f;
  r.delay = 0.0f;
  r.loops = 1;
  r.completedLoops = 0;
  r.ease = EaseFunctionOf(kDefaultEase);
  r.life = {};
  r.link = {};
  r.target = nullptr;
  r.from = r.to = r.prev = Vector4(0.0f);
  r.parent = kNoRecord;
  r.slot = kNoRecord;
  r.elasticity = 1.0f;
  r.vibrato = 10;
  r.loopType = LoopType::Restart;
  r.axis = 0;
  r.local = r.started = r.paused = r.unscaled = r.relative = r.orient = r.completedOnce = false;
  r.alive = true;
  r.pooled = false;
  r.hasStepCallback = r.hasUpdateCallback = false;
  r.extras->key = nullptr;
  r.extras->intFrom = r.extras->intTo = 0;
  r.extras->subdivisions = 10;
  r.extras->cursor = -1.0;
  r.extras->lastAt = 0.0;
  r.extras->sequenceLoop = 0;
  return index;
}

void TweenManager::Release(std::uint32_t index) {
  Record& r = At(index);
  if (r.pooled) return;
  for (const SequenceEntry& entry : r.extras->entries)
    if (entry.child != kNoRecord) Release(entry.child);
  r.alive = false;
  r.pooled = true;
  r.parent = kNoRecord;
  r.slot = kNoRecord;
  r.extras->customEase = nullptr;
  r.extras->onComplete.Clear();
  r.extras->onStepComplete.Clear();
  r.extras->onUpdate.Clear();
  r.extras->get = nullptr;
  r.extras->set = nullptr;
  r.extras->getInt = nullptr;
  r.extras->setInt = nullptr;
  r.extras->waypoints.clear();
  r.extras->entries.clear();
  free_.push_back(index);
}

void TweenManager::Compact() {
  if (ended_.empty() && !holes_) return;
  // Stable, and only from the first hole on: long-running tweens sit at the front, so the usual
  // churn of short ones near the back moves little.
  const std::size_t count = active_.size();
  std::size_t kept = 0;
  while (kept < count && active_[kept].lane != Lane::Gone) ++kept;
  for (std::size_t i = kept; i < count; ++i) {
    if (active_[i].lane == Lane::Gone) continue;
    active_[kept] = active_[i];
    At(active_[kept].record).slot = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  active_.resize(kept);
  for (std::uint32_t i : ended_) {
    const Record& r = At(i);
    if (!r.pooled && r.parent == kNoRecord) Release(i);  // a part goes back with its sequence
  }
  ended_.clear();
  holes_ = false;
}

Tween TweenManager::Create(TweenKind kind, const Handle& life, const void* key, void* target, float duration,
                           std::uint32_t* indexOut) {
  const std::uint32_t index = Acquire();
  Record& r = At(index);
  r.kind = kind;
  r.life = life;
  r.extras->key = key;
  r.target = target;
  r.duration = std::max(0.0f, duration);
  r.bornFrame = world_.InFrame() ? world_.GetTime().FrameCount() : -1;
  r.slot = static_cast<std::uint32_t>(active_.size());
  active_.emplace_back().record = index;
  if (indexOut) *indexOut = index;
  return Tween(this, index, r.generation);
}

Tween TweenManager::CreateTransform(TweenKind kind, Transform& transform, bool local, const Vector4& to,
                                    float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(kind, transform.GetHandle(), &transform, &transform, duration, &index);
  At(index).local = local;
  At(index).to = to;
  return tween;
}

// ---------------------------------------------------------------- creation

Tween TweenManager::Move(Transform& t, const Vector3& to, float duration) {
  return CreateTransform(TweenKind::Position, t, false, V4(to), duration);
}

Tween TweenManager::LocalMove(Transform& t, const Vector3& to, float duration) {
  return CreateTransform(TweenKind::Position, t, true, V4(to), duration);
}

Tween TweenManager::LocalMoveAxis(Transform& t, int axis, float to, float duration) {
  if (axis < 0 || axis > 2)
    throw std::invalid_argument("TweenManager::LocalMoveAxis: axis must be 0 (x), 1 (y) or 2 (z)");
  Tween tween = CreateTransform(TweenKind::LocalAxis, t, true, Vector4(to, 0.0f, 0.0f, 0.0f), duration);
  At(tween.index_).axis = static_cast<std::uint8_t>(axis);
  return tween;
}

Tween TweenManager::MoveBy(Transform& t, const Vector3& offset, float duration) {
  return CreateTransform(TweenKind::MoveBy, t, false, V4(offset), duration);
}

Tween TweenManager::LocalMoveBy(Transform& t, const Vector3& offset, float duration) {
  return CreateTransform(TweenKind::MoveBy, t, true, V4(offset), duration);
}

Tween TweenManager::Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
  switch (mode) {
    case RotateMode::Shortest:
      return Rotate(t, rotation::Euler(euler), duration);
    case RotateMode::Beyond360:
      return CreateTransform(TweenKind::RotateEuler, t, false, V4(euler), duration);
    case RotateMode::LocalAxisAdd:
      return CreateTransform(TweenKind::RotateAddLocal, t, false, V4(euler), duration);
    case RotateMode::WorldAxisAdd:
      return CreateTransform(TweenKind::RotateAddWorld, t, false, V4(euler), duration);
  }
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
  Tween tween = CreateTransform(TweenKind::PunchScale, t, true, V4(punch), duration);
  At(tween.index_).vibrato = vibrato;
  At(tween.index_).elasticity = mathf::Clamp01(elasticity);
  return tween;
}

Tween TweenManager::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato,
                                  float elasticity) {
  Tween tween = PunchScale(t, punch, duration, vibrato, elasticity);
  At(tween.index_).kind = TweenKind::PunchPosition;
  return tween;
}

Tween TweenManager::PunchRotation(Transform& t, const Vector3& punchDegrees, float duration, int vibrato,
                                  float elasticity) {
  Tween tween = PunchScale(t, punchDegrees, duration, vibrato, elasticity);
  At(tween.index_).kind = TweenKind::PunchRotation;
  return tween;
}

Tween TweenManager::Path(Transform& t, std::span<const Vector3> points, float duration,
                         const PathOptions& options) {
  if (points.empty())
    throw std::invalid_argument("TweenManager::Path needs at least one point to pass through");
  Tween tween = CreateTransform(TweenKind::Path, t, false, Vector4(0.0f), duration);
  Record& r = At(tween.index_);
  r.extras->waypoints.reserve(points.size() + 1);  // room for the start point, added when the tween starts
  r.extras->waypoints.assign(points.begin(), points.end());
  r.extras->subdivisions = std::max(1, options.subdivisions);
  r.orient = options.orient;
  return tween;
}

Tween TweenManager::Field(TweenTarget target, float& field, float to, float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(TweenKind::Field, target.life, target.key, &field, duration, &index);
  At(index).to.x = to;
  return tween;
}

Tween TweenManager::Float(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                          float to, float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(TweenKind::Value, target.life, target.key, nullptr, duration, &index);
  Record& r = At(index);
  r.to.x = to;
  r.extras->get = [get = std::move(get)] { return Vector4(get(), 0.0f, 0.0f, 0.0f); };
  r.extras->set = [set = std::move(set)](const Vector4& v) { set(v.x); };
  return tween;
}

Tween TweenManager::Int(TweenTarget target, std::function<int()> get, std::function<void(int)> set, int to,
                        float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(TweenKind::Int, target.life, target.key, nullptr, duration, &index);
  Record& r = At(index);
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
  r.extras->get = [get = std::move(get)] { return V4(get()); };
  r.extras->set = [set = std::move(set)](const Vector4& v) { set(V3(v)); };
  return tween;
}

Tween TweenManager::ColorTo(TweenTarget target, std::function<Color()> get,
                            std::function<void(const Color&)> set, const Color& to, float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(TweenKind::Value, target.life, target.key, nullptr, duration, &index);
  Record& r = At(index);
  r.to = C4(to);
  r.extras->get = [get = std::move(get)] { return C4(get()); };
  r.extras->set = [set = std::move(set)](const Vector4& v) { set(Color{v.x, v.y, v.z, v.w}); };
  return tween;
}

Sequence TweenManager::CreateSequence() {
  std::uint32_t index = 0;
  Create(TweenKind::Sequence, Handle{}, nullptr, nullptr, 0.0f, &index);
  At(index).ease = EaseFunctionOf(Ease::Linear);
  return Sequence(this, index, At(index).generation);
}

// ---------------------------------------------------------------- control

int TweenManager::Kill(TweenTarget target, bool complete) {
  // Collect first: completions may start new tweens on the same target, which must live on.
  killScratch_.clear();
  for (std::uint32_t i = 0; i < size_; ++i) {
    const Record& r = At(i);
    if (r.alive && r.extras->key == target.key) killScratch_.push_back({i, r.generation});
  }
  return KillCollected(complete);
}

int TweenManager::Kill(const GameObject& object, bool complete) {
  const void* self = &object;
  const void* transform = &object.GetTransform();
  killScratch_.clear();
  for (std::uint32_t i = 0; i < size_; ++i) {
    const Record& r = At(i);
    if (r.alive && (r.extras->key == self || r.extras->key == transform))
      killScratch_.push_back({i, r.generation});
  }
  return KillCollected(complete);
}

int TweenManager::KillAll(bool complete) {
  killScratch_.clear();
  for (const ActiveTween& entry : active_)
    if (entry.lane != Lane::Gone) killScratch_.push_back({entry.record, At(entry.record).generation});
  return KillCollected(complete);
}

int TweenManager::KillCollected(bool complete) {
  // Swapped out: a completion may kill more, which reuses the scratch.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> victims;
  victims.swap(killScratch_);
  int count = 0;
  for (auto [index, generation] : victims) {
    if (!StillThere(index, generation)) continue;
    KillIndex(index, complete);
    ++count;
  }
  victims.clear();
  if (killScratch_.capacity() < victims.capacity()) killScratch_.swap(victims);
  return count;
}

bool TweenManager::IsTweening(TweenTarget target) const {
  for (std::uint32_t i = 0; i < size_; ++i) {
    const Record& r = At(i);
    if (r.alive && r.extras->key == target.key) return true;
  }
  return false;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(
      std::ranges::count_if(active_, [](const ActiveTween& entry) { return entry.lane != Lane::Gone; }));
}

void TweenManager::KillIndex(std::uint32_t index, bool complete) {
  Record& r = At(index);
  if (!r.alive) return;
  Demote(index);
  if (!complete || !TargetsAlive(r)) return End(index);
  if (!r.started) Start(r);
  const std::uint32_t generation = r.generation;
  if (r.loops < 0) {
    Apply(index, r, 1.0f, 0, 1.0);  // endless: the end of a forward loop
  } else {
    Render(index, static_cast<double>(r.duration) * r.loops);
  }
  if (StillThere(index, generation)) Finish(index);
}

// ---------------------------------------------------------------- the frame

void TweenManager::Advance(float scaledDt, float unscaledDt) {
  const std::int64_t frame = world_.GetTime().FrameCount();
  // Indexed, not iterated: callbacks append new tweens (which wait for the next frame) and may
  // move the list, so no reference into it outlives a general step.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_[i].lane == Lane::Fast) {
      const std::size_t next = StepFastRun(i, scaledDt, unscaledDt);
      if (next != i) {
        i = next - 1;
        continue;
      }
      Demote(active_[i]);  // this frame is not a plain one: the general lane takes it
    }
    if (active_[i].lane != Lane::General) continue;
    const std::uint32_t index = active_[i].record;
    StepGeneral(index, scaledDt, unscaledDt, frame);
    if (FitsFastLane(At(index))) Promote(i);
  }
  Compact();
}

void TweenManager::StepGeneral(std::uint32_t index, float scaledDt, float unscaledDt, std::int64_t frame) {
  const Record& r = At(index);
  if (!r.alive || r.paused || r.bornFrame == frame) return;
  Step(index, r.unscaled ? unscaledDt : scaledDt);
}

std::size_t TweenManager::StepFastRun(std::size_t first, double scaledDt, double unscaledDt) {
  // Plain steps call nothing that could grow the list, so its storage holds still for the run.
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

bool TweenManager::TargetsAlive(const Record& r) const {
  return (!r.life || Object::Alive(r.life)) && (!r.link || Object::Alive(r.link));
}

void TweenManager::End(std::uint32_t index) {
  Record& r = At(index);
  if (!r.alive) return;
  r.alive = false;
  if (++r.generation == 0) r.generation = 1;
  if (r.slot != kNoRecord) {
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
  const std::uint32_t generation = r.generation;
  if (Render(index, r.position) && StillThere(index, generation)) Finish(index);
}

void TweenManager::Finish(std::uint32_t index) {
  Record& r = At(index);
  const bool targetsAlive = TargetsAlive(r);
  // Moved out: the completion may create tweens (reusing no record before the next compaction)
  // or complete this one again, which must find it ended.
  CallbackList<void()> completion = std::move(r.extras->onComplete);
  End(index);
  if (targetsAlive) completion.Invoke();
}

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

void TweenManager::Start(Record& r) {
  r.started = true;
  r.completedLoops = 0;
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
      r.prev = Vector4(0.0f);
      return;
    case TweenKind::Field:
      r.from.x = *static_cast<float*>(r.target);
      break;
    case TweenKind::Value:
      r.from = r.extras->get();
      break;
    case TweenKind::Int:
      r.extras->intFrom = r.extras->getInt();
      if (r.relative) r.extras->intTo += r.extras->intFrom;
      return;
    case TweenKind::Path: {
      const Vector3 start = t->Position();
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
  if (r.relative) r.to += r.from;
}

bool TweenManager::Render(std::uint32_t index, double position) {
  Record& r = At(index);
  const bool endless = r.loops < 0;
  int loop = 0;
  int completed = 0;
  double u = 1.0;
  bool done = false;
  const double d = r.duration;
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
  u = LegTime(u, r.loopType == LoopType::Yoyo && (loop & 1));
  const float t = static_cast<float>(u);
  const float eased = r.ease ? r.ease(t) : r.extras->customEase(t);

  const std::uint32_t generation = r.generation;
  Apply(index, r, eased, loop, u);
  // Only setters and sequences run code of the game inside Apply.
  if (r.kind >= TweenKind::Value && !StillThere(index, generation)) return false;
  int newlyCompleted = completed - r.completedLoops;
  r.completedLoops = completed;
  if (r.hasStepCallback)
    for (; newlyCompleted > 0; --newlyCompleted)
      if (!Fire(index, &detail::TweenExtras::onStepComplete)) return false;
  if (r.hasUpdateCallback && !Fire(index, &detail::TweenExtras::onUpdate)) return false;
  return done;
}

void TweenManager::Apply(std::uint32_t index, Record& r, float e, int loop, double u) {
  switch (r.kind) {
    case TweenKind::Field:
      *static_cast<float*>(r.target) = Mix(r.from.x, r.to.x, e);
      return;
    case TweenKind::Value:
      r.extras->set(Mix(r.from, r.to, e));
      return;
    case TweenKind::Int: {
      const double span = static_cast<double>(r.extras->intTo - r.extras->intFrom);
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

void TweenManager::ApplyTransform(Record& r, Transform& t, float e) {
  switch (r.kind) {
    case TweenKind::Position: {
      const Vector3 p = Mix(V3(r.from), V3(r.to), e);
      r.local ? t.SetLocalPosition(p) : t.SetPosition(p);
      return;
    }
    case TweenKind::LocalAxis: {
      Vector3 p = t.LocalPosition();
      p[r.axis] = Mix(r.from.x, r.to.x, e);
      t.SetLocalPosition(p);
      return;
    }
    case TweenKind::MoveBy: {
      const Vector4 now = r.to * e;
      const Vector3 delta = V3(now - r.prev);
      r.prev = now;
      r.local ? t.SetLocalPosition(t.LocalPosition() + delta) : t.SetPosition(t.Position() + delta);
      return;
    }
    case TweenKind::RotateShortest: {
      const Quaternion q = rotation::SlerpUnclamped(Q(r.from), Q(r.to), e);
      r.local ? t.SetLocalRotation(q) : t.SetRotation(q);
      return;
    }
    case TweenKind::RotateEuler: {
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
      t.SetLocalPosition(V3(r.from) + PunchOffset(V3(r.to), e, r.vibrato, r.elasticity));
      return;
    case TweenKind::PunchScale:
      t.SetLocalScale(V3(r.from) + PunchOffset(V3(r.to), e, r.vibrato, r.elasticity));
      return;
    case TweenKind::PunchRotation:
      t.SetLocalRotation(Q(r.from) * rotation::Euler(PunchOffset(V3(r.to), e, r.vibrato, r.elasticity)));
      return;
    case TweenKind::Path: {
      const float distance = e * r.extras->path.Length();
      t.SetPosition(r.extras->path.PointAt(distance));
      if (r.orient) {
        const Vector3 direction = r.extras->path.DirectionAt(distance);
        if (mathf::SqrMagnitude(direction) > 0.0f) t.SetRotation(rotation::LookRotation(direction));
      }
      return;
    }
    default:
      return;
  }
}

// ---------------------------------------------------------------- sequences

void TweenManager::RenderSequence(std::uint32_t index, double time, int loop) {
  Record& s = At(index);
  if (loop != s.extras->sequenceLoop) {
    // Close the previous pass so its callbacks and completions run, then rewind for a restart.
    const bool wasForward = !(s.loopType == LoopType::Yoyo && (s.extras->sequenceLoop & 1));
    const std::uint32_t generation = s.generation;
    if (wasForward) SequenceForward(index, s.duration);
    if (!StillThere(index, generation)) return;
    if (s.loopType == LoopType::Restart) {
      SequenceBackward(index, 0.0);
      s.extras->cursor = -1.0;
    }
    s.extras->sequenceLoop = loop;
  }
  if (time >= s.extras->cursor) {
    SequenceForward(index, time);
  } else {
    SequenceBackward(index, time);
  }
}

void TweenManager::SequenceForward(std::uint32_t index, double time) {
  const std::uint32_t generation = At(index).generation;
  // Entries stay put while the sequence plays (parts cannot be added once it has started).
  const std::size_t count = At(index).extras->entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& s = At(index);
    SequenceEntry& entry = s.extras->entries[i];
    if (entry.child == kNoRecord) {
      if (entry.at > s.extras->cursor && entry.at <= time && !entry.callback.Empty()) {
        if (!TargetsAlive(s)) return End(index);
        entry.callback.Invoke();
        if (!StillThere(index, generation)) return;
      }
      continue;
    }
    const Record& part = At(entry.child);
    if (time < entry.at || !part.alive) continue;
    if (part.completedOnce && time - entry.at >= PartLength(part)) continue;  // finished, nothing to write
    RenderPart(entry.child, time - entry.at);
    if (!StillThere(index, generation)) return;
  }
  At(index).extras->cursor = time;
}

void TweenManager::SequenceBackward(std::uint32_t index, double time) {
  const std::uint32_t generation = At(index).generation;
  const std::size_t count = At(index).extras->entries.size();
  for (std::size_t i = count; i-- > 0;) {
    const SequenceEntry& entry = At(index).extras->entries[i];
    if (entry.child == kNoRecord) continue;
    const Record& part = At(entry.child);
    if (!part.alive || !part.started) continue;
    RenderPart(entry.child, std::max(0.0, time - entry.at));
    if (!StillThere(index, generation)) return;
  }
  At(index).extras->cursor = time;
}

void TweenManager::RenderPart(std::uint32_t index, double localTime) {
  Record& p = At(index);
  if (!TargetsAlive(p)) return End(index);
  double position = localTime - p.delay;
  if (position < 0.0) {
    if (!p.started) return;
    position = 0.0;
  }
  if (!p.started) Start(p);
  p.position = position;
  const std::uint32_t generation = p.generation;
  const bool done = Render(index, position);
  if (!StillThere(index, generation)) return;
  if (!done) {
    p.completedOnce = false;
  } else if (!p.completedOnce) {
    p.completedOnce = true;
    Fire(index, &detail::TweenExtras::onComplete);
  }
}

double TweenManager::PartLength(const Record& part) const {
  return part.delay + static_cast<double>(part.duration) * std::max(1, part.loops);
}

TweenManager::Record& TweenManager::BuildingSequence(const Sequence& sequence) {
  Record* s = Find(sequence);
  if (!s)
    throw std::logic_error("Sequence: this sequence has ended; build a sequence in the frame you create it");
  if (s->started || s->position > -static_cast<double>(s->delay))
    throw std::logic_error("Sequence: parts can only be added before the sequence starts playing");
  return *s;
}

double TweenManager::PlaceOf(const Record& s, SequencePlace place, double at) {
  switch (place) {
    case SequencePlace::End:
      return s.duration;
    case SequencePlace::WithLast:
      return s.extras->lastAt;
    case SequencePlace::At:
      return std::max(0.0, at);
  }
  return at;
}

void TweenManager::AddPart(const Sequence& sequence, SequencePlace place, double at, const Tween& part) {
  Record& s = BuildingSequence(sequence);
  Record* p = Find(part);
  if (!p)
    throw std::logic_error("Sequence: the tween to add has already ended; add it right after creating it");
  if (p == &s) throw std::logic_error("Sequence: a sequence cannot contain itself");
  if (p->parent != kNoRecord) throw std::logic_error("Sequence: the tween is already part of a sequence");
  if (p->started || p->position > -static_cast<double>(p->delay))
    throw std::logic_error("Sequence: the tween has already started; add it in the frame it is created");
  if (p->loops < 0)
    throw std::logic_error(
        "Sequence: a part cannot loop endlessly (the sequence would never end); loop the sequence instead");
  at = PlaceOf(s, place, at);
  p->parent = sequence.index_;
  // Its sequence drives it from now on.
  active_[p->slot].lane = Lane::Gone;
  p->slot = kNoRecord;
  holes_ = true;
  s.duration = static_cast<float>(std::max<double>(s.duration, at + PartLength(*p)));
  s.extras->lastAt = at;
  InsertEntry(sequence.index_, at, part.index_, nullptr);
}

void TweenManager::AddCallback(const Sequence& sequence, SequencePlace place, double at,
                               std::function<void()> callback) {
  Record& s = BuildingSequence(sequence);
  at = PlaceOf(s, place, at);
  s.duration = static_cast<float>(std::max<double>(s.duration, at));
  InsertEntry(sequence.index_, at, kNoRecord, std::move(callback));
}

void TweenManager::AddInterval(const Sequence& sequence, double seconds) {
  Record& s = BuildingSequence(sequence);
  s.duration += static_cast<float>(std::max(0.0, seconds));
}

void TweenManager::InsertEntry(std::uint32_t sequence, double at, std::uint32_t child,
                               std::function<void()> callback) {
  auto& entries = At(sequence).extras->entries;
  // Kept in time order (stable for equal times) so that one frame's pass runs them in order.
  const auto it = std::upper_bound(entries.begin(), entries.end(), at,
                                   [](double t, const SequenceEntry& e) { return t < e.at; });
  SequenceEntry entry{at, child, {}};
  entry.callback.Add(std::move(callback));
  entries.insert(it, std::move(entry));
}

}  // namespace engine
