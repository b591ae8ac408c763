#pragma once
// Qorvex::LevelInstaller: the installer of every level scene: the level's components and the game
// records. Its bindings, in this order (the scene's container, child of the project's):
//    1. the game-side analytics manager, bound under ILevelAnalytics        (slot: RegisterAnalyticsTypes)
//    2. gameConfig as GameConfig
//    3. UIUtils from the hierarchy, single                                   (slot: RegisterUiTypes)
//    4. LevelManager from the hierarchy (inactive included), single
//    5. engine::anim::Animator from a sibling of the requester, a new lookup each time
//    6. engine::anim::AnimationPlayer from a sibling, a new lookup each time
//    7. PlayerAnimation from the requester's children, a new lookup each time (slot: RegisterPlayerTypes)
//    8. PlayerRoot from the children, a new lookup each time                 (slot: RegisterPlayerTypes)
//    9. IStackModule and its concrete type from a sibling                    (slot: RegisterStackTypes)
//   10. PlayerRagdoll from the children, a new lookup each time              (slot: RegisterObstacleTypes)
//   11. CompartmentSpawner from the hierarchy, single                        (slot: RegisterEndTypes)
//   12. PlayerMover from the hierarchy, single                               (slot: RegisterPlayerTypes)
//   13. the nine FareboltSignals records on the scene's bus, none with a required subscriber
// The steps marked "slot" name types of areas above the framework: they are slots (LevelBindings) that
// those areas fill when they register their types (the function named); an empty slot is skipped.
// A missing gameConfig is logged and the defaults of a new asset are bound instead.
#include <memory>

#include "engine/di/SceneInstaller.h"
#include "framework/settings/GameConfig.h"

namespace Qorvex {

class LevelInstaller : public engine::di::SceneInstaller {
 public:
  std::shared_ptr<const GameConfig> gameConfig;

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Qorvex
