#pragma once
// Qorvex::Sounds::SoundManager: plays one-shot sounds at world positions on pooled players. Placed
// once in a scene; gameplay asks it to play and gets nothing back (no handle, no stop).
//
// What it promises:
// - Spawn(clip, startPos, volume, pitch) takes a player from the pool (the pool makes one when none
//   is idle), scales the volume by masterVolume when useMasterVolume is on, and plays the whole clip.
//   The player goes back to the pool when the sound is over; beyond the pool's maximum idle size
//   it is destroyed instead.
// - SpawnFromTo plays the stretch between the fractions `from` and `to` of the clip the same way
//   (see SoundPlayer.h for how the stretch is timed).
// - SpawnRandom picks one clip with the world's Random, index in [0, size), and spawns it. An empty
//   list plays nothing and logs a warning.
//
// Needs: `_soundPlayerPool`, injected (SoundPlayerInstaller binds it). Without one every call logs
// an error naming the object and plays nothing. A sound still playing when this manager goes away
// goes back to its pool all the same.
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "feedback/sounds/SoundPlayer.h"

namespace Qorvex::Sounds {

class SoundManager : public engine::Behaviour {
 public:
  std::shared_ptr<SoundPlayer::Pool> _soundPlayerPool;
  bool useMasterVolume = false;
  float masterVolume = 0.0f;

  void Spawn(engine::audio::AudioClipPtr clip, engine::Vector3 startPos, float volume = 1.0f,
             float pitch = 1.0f);
  void SpawnRandom(std::span<const engine::audio::AudioClipPtr> clips, engine::Vector3 startPos,
                   float volume = 1.0f, float pitch = 1.0f);
  void SpawnFromTo(engine::audio::AudioClipPtr clip, engine::Vector3 startPos, float from, float to,
                   float volume = 1.0f, float pitch = 1.0f);

 private:
  // A player from the pool and the callback that gives it back; null player when there is no pool.
  SoundPlayer* TakePlayer(SoundPlayer::Callback& giveBack);
  float Scaled(float volume) const { return useMasterVolume ? masterVolume * volume : volume; }
};

}  // namespace Qorvex::Sounds
