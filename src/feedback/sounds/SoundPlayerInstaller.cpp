/*
 * Binds the sound manager and the pool of players it draws on. Two checks first turn unusable
 * fields into working values, so the pool gets a valid factory and a size of at least 0. The pool
 * makes new players through that factory, which either copies the template or builds a plain
 * object.
 */
#include "feedback/sounds/SoundPlayerInstaller.h"

#include <algorithm>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/Instantiate.h"
#include "feedback/sounds/SoundManager.h"
#include "feedback/sounds/SoundPlayer.h"

namespace Qorvex {
namespace {

using Sounds::SoundManager;
using Sounds::SoundPlayer;

// Created dormant, as template copies are. `source` is wired here because a SoundPlayer without
// one plays nothing.
engine::GameObject& MakePlainPlayer(engine::World& world) {
  engine::GameObject& go = world.CreateObject("SoundPlayer", {.dormant = true});
  auto& source = go.AddComponent<engine::audio::AudioSource>();
  go.AddComponent<SoundPlayer>().source = &source;
  return go;
}

bool UsableTemplate(const std::shared_ptr<const engine::Template>& tmpl) {
  if (!tmpl) {
    engine::Log::Error(
        "SoundPlayerInstaller: field 'soundPlayerTemplate' has no template; using plain players");
    return false;
  }
  const engine::GameObject* original = tmpl->Original();
  if (!original || !original->GetComponent<SoundPlayer>()) {
    engine::Log::Error(
        "SoundPlayerInstaller: field 'soundPlayerTemplate': '{}' has no SoundPlayer on its root; using plain "
        "players",
        tmpl->Path());
    return false;
  }
  return true;
}

// Zero is accepted as it stands: the pool then keeps no idle players.
int UsablePoolSize(int poolSize) {
  if (poolSize >= 0) return poolSize;
  engine::Log::Error("SoundPlayerInstaller: field 'poolSize' is {}, below 0; using {}", poolSize,
                     SoundPlayerInstaller::kDefaultPoolSize);
  return SoundPlayerInstaller::kDefaultPoolSize;
}

}  // namespace

void SoundPlayerInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<SoundManager>().FromComponentInHierarchy().AsSingle();

  std::function<engine::GameObject&(engine::World&)> copy = &MakePlainPlayer;
  // The lambda holds its own shared_ptr, so the template lives as long as the factory does.
  if (UsableTemplate(soundPlayerTemplate))
    copy = [tmpl = soundPlayerTemplate](engine::World&) -> engine::GameObject& {
      return engine::Instantiate(*tmpl, {.dormant = true});
    };
  // Settled before the clamp, whose upper bound must not lie below 0. With poolSize -1 and
  // initialSize 30, size becomes 20 and the pool starts with 20; initialSize -5 gives 0.
  const int size = UsablePoolSize(poolSize);
  container.BindMemoryPool<SoundPlayer, SoundPlayer::Pool>()
      .WithInitialSize(std::clamp(initialSize, 0, size))
      .WithMaxIdleSize(size)
      .FromTemplate(std::move(copy));
}

}  // namespace Qorvex
