#include "feedback/sounds/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Qorvex::Sounds {

using engine::audio::AudioClipPtr;

SoundPlayer* SoundManager::TakePlayer(SoundPlayer::Callback& giveBack) {
  if (!_soundPlayerPool) {
    engine::Log::Error(
        "SoundManager on '{}': no sound player pool was injected; list the SoundPlayerInstaller on the "
        "scene's SceneContext",
        GetGameObject().Name());
    return nullptr;
  }
  SoundPlayer& player = _soundPlayerPool->Spawn();
  // The pool, not this manager, takes the player back: the sound may outlive the manager, and a
  // player destroyed with its scene is dropped by its own routine ending, never given back twice.
  // The player holds the pool; the callback holds only the player, small enough for
  // std::function to keep without a heap block.
  player.ReturnTo(_soundPlayerPool);
  giveBack = [item = engine::Ref<SoundPlayer>(&player)] {
    if (SoundPlayer* alive = item.Get()) alive->GiveBack();
  };
  return &player;
}

void SoundManager::Spawn(AudioClipPtr clip, engine::Vector3 startPos, float volume, float pitch) {
  SoundPlayer::Callback giveBack;
  SoundPlayer* player = TakePlayer(giveBack);
  if (!player) return;
  // Volume is scaled once, at the start: with useMasterVolume on, masterVolume 0.5 and volume 0.8
  // give 0.4. Later changes to masterVolume do not reach a sound already playing.
  player->Initialization(std::move(clip), startPos, Scaled(volume), pitch, std::move(giveBack));
}

void SoundManager::SpawnRandom(std::span<const AudioClipPtr> clips, engine::Vector3 startPos, float volume,
                               float pitch) {
  // Checked before the draw, because an empty list has no valid index to pick.
  if (clips.empty()) {
    engine::Log::Warning("SoundManager on '{}': SpawnRandom was given no clips; nothing plays",
                         GetGameObject().Name());
    return;
  }
  // The upper bound is exclusive, so three clips give 0, 1 or 2.
  const int index = GetWorld().GetRandom().Range(0, static_cast<int>(clips.size()));
  Spawn(clips[static_cast<std::size_t>(index)], startPos, volume, pitch);
}

void SoundManager::SpawnFromTo(AudioClipPtr clip, engine::Vector3 startPos, float from, float to,
                               float volume, float pitch) {
  SoundPlayer::Callback giveBack;
  SoundPlayer* player = TakePlayer(giveBack);
  if (!player) return;
  player->Initialization(std::move(clip), startPos, from, to, Scaled(volume), pitch, std::move(giveBack));
}

}  // namespace Qorvex::Sounds
