#pragma once
// Farebolt::Bonus::BonusInstaller: the scene installer of a bonus run, next to the LevelInstaller:
// the runner kit's bindings (its swerve input and movement, the run records), then the floating
// labels of `floatingText` (the spawner from the scene, the pool of labels). Without an asset the
// labels are left out and logged once: the run still plays, with nothing floating.
#include <memory>

#include "engine/di/SceneInstaller.h"
#include "ui/floating/FloatingImageTextInstaller.h"

namespace Farebolt::Bonus {

class BonusInstaller : public engine::di::SceneInstaller {
 public:
  std::shared_ptr<const ::UI::Floating::FloatingImageTextInstaller> floatingText;

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Farebolt::Bonus
