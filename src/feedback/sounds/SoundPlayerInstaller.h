#pragma once
// Qorvex::SoundPlayerInstaller: the installer asset of the pooled sounds. It binds, in this order:
//   1. SoundManager, single, from the component in the scene hierarchy;
//   2. the pool of SoundPlayer as SoundPlayer::Pool, keeping at most `poolSize` idle players, each
//      new player a copy of `soundPlayerTemplate` (its root's SoundPlayer). The pool starts with
//      `initialSize` idle players (default none), made while the scene loads, so that the sounds of
//      a frame copy nothing; it grows by one player whenever a sound starts while none is idle.
// Bad content is reported with the field and replaced: no template, or a template whose root has no
// SoundPlayer, gives plain players (an AudioSource with default settings); a negative `poolSize`
// gives the default 20, a negative `initialSize` none. Shared read-only: installing does not change the
// asset.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/di/InstallerAsset.h"

namespace Qorvex {

class SoundPlayerInstaller : public engine::di::InstallerAsset {
 public:
  static constexpr int kDefaultPoolSize = 20;

  std::shared_ptr<const engine::Template> soundPlayerTemplate;
  int poolSize = kDefaultPoolSize;
  int initialSize = 0;

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Qorvex
