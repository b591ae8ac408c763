// TweenManager: the pool of records, kills, and the order of one frame.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Ranges.h"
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

TweenManager::TweenManager(World& world) : world_(world) {
  Warm(kWarmRecords);
  hook_ = world_.AddPhaseHook(FramePhase::Tweens, [this] {
    const Time& time = world_.GetTime();
    Advance(time.DeltaTime(), time.UnscaledDeltaTime());
  });
}

// Without this the world would keep calling into a destroyed manager.
TweenManager::~TweenManager() { world_.RemovePhaseHook(hook_); }

// ---------------------------------------------------------------- pool

TweenManager::Record* TweenManager::Find(const Tween& handle) {
  // The index test must come before At, which looks the record up. After that, the generation
  // tells this tween from a later one that reuses the same record.
  if (handle.manager_ != this || handle.index_ >= size_) return nullptr;
  Record& r = At(handle.index_);
  return r.alive && r.generation == handle.generation_ ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(const Tween& handle) const {
  return const_cast<TweenManager*>(this)->Find(handle);
}

// For changing a tween through its handle. While a tween is in the fast lane its current position
// lives in the list entry, so Demote first copies it back to the record; Advance promotes the
// tween again later if it still fits.
TweenManager::Record* TweenManager::Edit(const Tween& handle) {
  Record* r = Find(handle);
  if (r) Demote(handle.index_);
  return r;
}

void TweenManager::Warm(std::uint32_t count) {
  active_.reserve(count);
  ended_.reserve(count);
  free_.reserve(count);
  killScratch_.reserve(count);
  for (std::uint32_t index = size_; index < count; ++index) {
    if (index % kChunk == 0) AddChunk();
    Record& r = At(index);
    r.extras = std::make_unique<detail::TweenExtras>();
    r.extras->onComplete.Reserve(1);
    r.alive = false;
    r.pooled = true;
  }
  // Handed out lowest first, as records made on demand are.
  for (std::uint32_t index = count; index > size_; --index) free_.push_back(index - 1);
  size_ = std::max(size_, count);
}

void TweenManager::AddChunk() {
  chunks_.push_back(std::make_unique<Record[]>(kChunk));
  setterChunks_.push_back(std::make_unique<FloatSetter[]>(kChunk));
}

std::uint32_t TweenManager::Acquire() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (size_ % kChunk == 0) AddChunk();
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
  r.extras->getFloat = nullptr;
  SetterOf(index) = nullptr;
  r.extras->getVector = nullptr;
  r.extras->setVector = nullptr;
  r.extras->getColor = nullptr;
  r.extras->setColor = nullptr;
  r.extras->getInt = nullptr;
  r.extras->setInt = nullptr;
  r.extras->waypoints.clear();
  r.extras->entries.clear();
  byKey_.Unlink(index, r.extras->key, [this](std::uint32_t i) -> Record& { return At(i); });
  free_.push_back(index);
}

// Closes the gaps left by ended tweens and returns their records to the pool. It moves list
// entries, so it must not run while Advance is still walking the list.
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
    // The record has to follow its entry: with A, a hole and C, C moves from slot 2 to slot 1, and
    // End or Demote would otherwise touch the wrong entry.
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
  byKey_.Link(index, key, [this](std::uint32_t i) -> Record& { return At(i); });
  r.target = target;
  r.duration = std::max(0.0f, duration);
  r.bornFrame = world_.InFrame() ? world_.GetTime().FrameCount() : -1;
  r.slot = static_cast<std::uint32_t>(active_.size());
  active_.emplace_back().record = index;
  if (indexOut) *indexOut = index;
  return Tween(this, index, r.generation);
}

// The transform serves as both the target to write and the key to kill by, and its handle is the
// life to watch.
Tween TweenManager::CreateTransform(TweenKind kind, Transform& transform, bool local, const Vector4& to,
                                    float duration) {
  std::uint32_t index = 0;
  Tween tween = Create(kind, transform.GetHandle(), &transform, &transform, duration, &index);
  At(index).local = local;
  At(index).to = to;
  return tween;
}

// ---------------------------------------------------------------- control

void TweenManager::CollectKey(const void* key) {
  for (std::uint32_t i = byKey_.First(key); i != kNoRecord; i = At(i).nextByKey) {
    const Record& r = At(i);
    if (r.alive) killScratch_.push_back({i, r.generation});
  }
}

int TweenManager::Kill(TweenTarget target, bool complete) {
  // Collect first: completions may start new tweens on the same target, which must live on.
  // In pool order, as a walk over the whole pool would find them (the lists run newest first).
  killScratch_.clear();
  CollectKey(target.key);
  std::sort(killScratch_.begin(), killScratch_.end());
  return KillCollected(complete);
}

int TweenManager::Kill(const GameObject& object, bool complete) {
  killScratch_.clear();
  CollectKey(&object);
  CollectKey(&object.GetTransform());
  std::sort(killScratch_.begin(), killScratch_.end());
  return KillCollected(complete);
}

// Goes by list entries; the parts of a sequence end together with it.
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
    // An earlier victim's completion, or the end of its sequence, may already have ended this one.
    // Such tweens are skipped and not counted.
    if (!StillThere(index, generation)) continue;
    KillIndex(index, complete);
    ++count;
  }
  victims.clear();
  // Hands the larger buffer back so that later kills need not allocate again.
  if (killScratch_.capacity() < victims.capacity()) killScratch_.swap(victims);
  return count;
}

bool TweenManager::IsTweening(TweenTarget target) const {
  for (std::uint32_t i = byKey_.First(target.key); i != kNoRecord; i = At(i).nextByKey)
    if (At(i).alive) return true;
  return false;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(
      ranges::CountIf(active_, [](const ActiveTween& entry) { return entry.lane != Lane::Gone; }));
}

bool TweenManager::Retarget(const Tween& handle, float to) {
  Record* r = Find(handle);
  if (!r || r->relative || r->parent != kNoRecord) return false;
  const bool oneFloat = r->kind == TweenKind::Field ||
                        (r->kind == TweenKind::Value && r->extras->valueType == detail::ValueType::Float);
  if (!oneFloat) return false;
  Demote(handle.index_);
  r->to.x = to;
  r->started = false;
  r->completedLoops = 0;
  r->completedOnce = false;
  r->position = -static_cast<double>(r->delay);
  // Like a tween made now: it first advances in the next frame.
  r->bornFrame = world_.InFrame() ? world_.GetTime().FrameCount() : -1;
  return true;
}

void TweenManager::KillIndex(std::uint32_t index, bool complete) {
  Record& r = At(index);
  if (!r.alive) return;
  // Brings the position and loop count back from the fast lane before they are used below.
  Demote(index);
  if (!complete || !TargetsAlive(r)) return End(index);
  // A tween killed during its delay has not read its start value yet, and relative goals depend on
  // it.
  if (!r.started) Start(r);
  const std::uint32_t generation = r.generation;
  if (r.loops < 0) {
    // Calls Apply directly, so step and update callbacks do not run; the completion still does,
    // through Finish.
    Apply(index, r, 1.0f, 0, 1.0);  // endless: the end of a forward loop
  } else {
    // This position is exactly the end, so Render reports the last loop and runs the step callback
    // for each loop still owed.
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
        // The loop adds one again: a run from 4 that stops at 9 sets i to 8 and goes on at 9.
        i = next - 1;
        continue;
      }
      Demote(active_[i]);  // this frame is not a plain one: the general lane takes it
    }
    if (active_[i].lane != Lane::General) continue;
    // Copied out because the entry may move during the step, while the record index stays valid.
    const std::uint32_t index = active_[i].record;
    StepGeneral(index, scaledDt, unscaledDt, frame);
    // The step may have ended the tween; FitsFastLane checks `alive` first, so an ended one is not
    // promoted. Slot i still belongs to this record because entries are only moved by Compact,
    // after the loop.
    if (FitsFastLane(At(index))) Promote(i);
  }
  Compact();
}

void TweenManager::StepGeneral(std::uint32_t index, float scaledDt, float unscaledDt, std::int64_t frame) {
  const Record& r = At(index);
  // Ended, paused and newborn tweens take no time at all, so a pause also stops the delay from
  // running down.
  if (!r.alive || r.paused || r.bornFrame == frame) return;
  Step(index, r.unscaled ? unscaledDt : scaledDt);
}

}  // namespace engine
