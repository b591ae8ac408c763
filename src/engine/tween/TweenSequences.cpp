// TweenManager: sequences, their timeline, parts and callbacks.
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

// ---------------------------------------------------------------- sequences

void TweenManager::RenderSequence(std::uint32_t index, double time, int loop) {
  // The loop rendered last is kept in sequenceLoop, so a different one means a new leg began since
  // then.
  Record& s = At(index);
  if (loop != s.extras->sequenceLoop) {
    // Close the previous pass so its callbacks and completions run, then rewind for a restart.
    const bool wasForward = !(s.loopType == LoopType::Yoyo && (s.extras->sequenceLoop & 1));
    const std::uint32_t generation = s.generation;
    // A forward leg is first played out to its end: with a duration of 2, a step from 1.9 to 0.1
    // of the next loop still runs a callback at 1.95.
    if (wasForward) SequenceForward(index, s.duration);
    if (!StillThere(index, generation)) return;
    if (s.loopType == LoopType::Restart) {
      // Parts return to their start values, then the cursor drops below zero: SequenceForward runs
      // only callbacks later than the cursor, so at 0 it would skip one placed at 0.
      SequenceBackward(index, 0.0);
      s.extras->cursor = -1.0;
    }
    s.extras->sequenceLoop = loop;
  }
  // On a Yoyo's way back the time falls below the cursor, which selects the rewinding pass.
  if (time >= s.extras->cursor) {
    SequenceForward(index, time);
  } else {
    SequenceBackward(index, time);
  }
}

// Runs callbacks after the cursor up to and including time: with the cursor at 0.4 and time 0.6,
// one at 0.5 runs now and not next frame. The cursor moves only after the loop, so the window
// holds for the whole pass. Callbacks and parts may end the sequence, hence the generation checks.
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

// Goes from last entry to first, so that where parts share a target the earliest one writes last
// and its value stands. Callbacks do not run on the way back.
void TweenManager::SequenceBackward(std::uint32_t index, double time) {
  const std::uint32_t generation = At(index).generation;
  const std::size_t count = At(index).extras->entries.size();
  for (std::size_t i = count; i-- > 0;) {
    const SequenceEntry& entry = At(index).extras->entries[i];
    if (entry.child == kNoRecord) continue;
    const Record& part = At(entry.child);
    // An unstarted part has captured no start value, so there is nothing to restore.
    if (!part.alive || !part.started) continue;
    // A part at 2.0 with time 1.5 gets 0, not -0.5, which puts it back at its beginning.
    RenderPart(entry.child, std::max(0.0, time - entry.at));
    if (!StillThere(index, generation)) return;
  }
  At(index).extras->cursor = time;
}

void TweenManager::RenderPart(std::uint32_t index, double localTime) {
  Record& p = At(index);
  if (!TargetsAlive(p)) return End(index);
  double position = localTime - p.delay;
  // With a delay of 0.5, a local time of 0.3 gives -0.2: an unstarted part keeps waiting, a
  // started one is held at its start value.
  if (position < 0.0) {
    if (!p.started) return;
    position = 0.0;
  }
  if (!p.started) Start(p);
  p.position = position;
  const std::uint32_t generation = p.generation;
  const bool done = Render(index, position);
  if (!StillThere(index, generation)) return;
  // Falling back below the end rearms the completion for the next pass; repeated renders at the
  // end fire it once.
  if (!done) {
    p.completedOnce = false;
  } else if (!p.completedOnce) {
    p.completedOnce = true;
    Fire(index, &detail::TweenExtras::onComplete);
  }
}

// The delay counts once and loops multiply only the duration: 0.5 + 2 * 3 = 6.5.
double TweenManager::PartLength(const Record& part) const {
  return part.delay + static_cast<double>(part.duration) * std::max(1, part.loops);
}

TweenManager::Record& TweenManager::BuildingSequence(const Sequence& sequence) {
  Record* s = Find(sequence);
  if (!s)
    throw std::logic_error("Sequence: this sequence has ended; build a sequence in the frame you create it");
  // A position above -delay means some of the delay has elapsed: with a delay of 1, -0.9 is too
  // late although started is still false.
  if (s->started || s->position > -static_cast<double>(s->delay))
    throw std::logic_error("Sequence: parts can only be added before the sequence starts playing");
  return *s;
}

double TweenManager::PlaceOf(const Record& s, SequencePlace place, double at) {
  // End includes intervals. WithLast is 0 before the first part and ignores callbacks, which leave
  // lastAt alone.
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
  // The running-order entry is marked Gone rather than erased, since erasing would shift the slots
  // other records hold; this flag notes the gap for compaction.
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
  // After 2 seconds of parts, an interval of 0.5 moves the next End place to 2.5. Negative seconds
  // add nothing.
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
