#pragma once
// Qorvex::Sounds::SoundPlayer: one pooled one-shot sound, the component of the sound player
// template. SoundManager takes a player from its Pool, calls one Initialization and gets the player
// back through `onComplete` when the sound is over.
//
// What it promises:
// - Initialization(clip, startPos, volume, pitch, onComplete) plays the whole clip from its start at
//   startPos and calls onComplete in the first frame in which the source no longer plays (clip
//   length / pitch of game time, as the audio source counts it). With no clip the source does not
//   play, and onComplete runs inside the call.
// - Initialization(clip, startPos, from, to, volume, pitch, onComplete) plays the stretch between the
//   fractions `from` and `to` of the clip: it starts at length × from and is stopped once
//   length × (to − from) seconds of game time have been counted, frame by frame. The count is game
//   time, not the playhead, so with pitch ≠ 1 the stop falls elsewhere in the clip. A stretch of
//   zero or less stops and calls onComplete inside the call.
// - Every use sets time, position, volume, pitch and clip anew: nothing of the previous sound stays.
//
// Needs: `source` set (on the template). A player without one plays nothing, logs a warning and
// completes at once, so it still goes back to its pool. The player must be active: routines cannot
// run on an inactive object.
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/MemoryPool.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"

namespace Qorvex::Sounds {

class SoundPlayer : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  // The injection container's pool of players; idle players stay where they are, source stopped.
  class Pool : public engine::di::MemoryPool<SoundPlayer> {};

  engine::Ref<engine::audio::AudioSource> source;

  virtual void Initialization(engine::audio::AudioClipPtr clip, engine::Vector3 startPos, float volume = 1.0f,
                              float pitch = 1.0f, Callback onComplete = {});
  // Volume has no default here: with one, a call with four arguments would read as either form.
  virtual void Initialization(engine::audio::AudioClipPtr clip, engine::Vector3 startPos, float from,
                              float to, float volume, float pitch = 1.0f, Callback onComplete = {});

  // The pool the player goes back to when GiveBack() is called (once; later calls do nothing, as
  // does a pool that is gone by then).
  void ReturnTo(const std::shared_ptr<Pool>& pool) { pool_ = pool; }
  void GiveBack();

  // Routines over frames; their first step runs inside StartRoutine.
  engine::Routine WaitForEnd(Callback onComplete);
  engine::Routine StopAfter(float seconds, Callback onComplete);

 private:
  // The source, or null after a warning (and onComplete already called).
  engine::audio::AudioSource* SourceOrComplete(const Callback& onComplete);

  std::weak_ptr<Pool> pool_;
};

}  // namespace Qorvex::Sounds
