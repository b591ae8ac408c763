/*
 * Each Initialization writes the sound's settings into the audio source, starts it and hands
 * onComplete to a routine that waits for the end. Without a source the callback runs at once and
 * no routine starts. GiveBack stands apart: it uses the pool noted by ReturnTo.
 */
#include "feedback/sounds/SoundPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineWaits.h"

namespace Qorvex::Sounds {

using engine::audio::AudioClipPtr;
using engine::audio::AudioSource;

void SoundPlayer::GiveBack() {
  // The link is cleared before Despawn, so a second call, even one made during Despawn, cannot
  // return the player twice.
  std::shared_ptr<Pool> pool = pool_.lock();
  pool_.reset();
  if (pool) pool->Despawn(*this);
}

AudioSource* SoundPlayer::SourceOrComplete(const Callback& onComplete) {
  if (AudioSource* s = source.Get()) return s;
  engine::Log::Warning(
      "SoundPlayer on '{}': no audio source is set; set `source` on the sound player template",
      GetGameObject().Name());
  if (onComplete) onComplete();
  return nullptr;
}

void SoundPlayer::Initialization(AudioClipPtr clip, engine::Vector3 startPos, float volume, float pitch,
                                 Callback onComplete) {
  AudioSource* s = SourceOrComplete(onComplete);
  if (!s) return;
  s->SetTime(0.0f);
  s->GetTransform().SetPosition(startPos);
  s->volume = volume;
  s->pitch = pitch;
  s->clip = std::move(clip);
  s->Play();
  StartRoutine(WaitForEnd(std::move(onComplete)));
}

void SoundPlayer::Initialization(AudioClipPtr clip, engine::Vector3 startPos, float from, float to,
                                 float volume, float pitch, Callback onComplete) {
  AudioSource* s = SourceOrComplete(onComplete);
  if (!s) return;
  s->GetTransform().SetPosition(startPos);
  s->volume = volume;
  s->pitch = pitch;
  // Read before the move below empties `clip`. No clip means length 0, so StopAfter ends at once.
  const float length = clip ? clip->Length() : 0.0f;
  s->clip = std::move(clip);
  // A 4 s clip from 0.25 to 0.75 starts at 1 s and runs for 3 - 1 = 2 s.
  s->SetTime(length * from);
  s->Play();
  StartRoutine(StopAfter(length * to - length * from, std::move(onComplete)));
}

engine::Routine SoundPlayer::WaitForEnd(Callback onComplete) {
  // The source is re-read each step: the template's source may be destroyed on its own.
  while (source && source->IsPlaying()) co_await engine::NextFrame();
  if (onComplete) onComplete();
}

engine::Routine SoundPlayer::StopAfter(float seconds, Callback onComplete) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    // The starting frame's delta counts too: with 0.5 s frames, 2 s end on the fourth resume.
    elapsed += GetWorld().GetTime().DeltaTime();
    co_await engine::NextFrame();
  }
  if (source) source->Stop();
  if (onComplete) onComplete();
}

}  // namespace Qorvex::Sounds
