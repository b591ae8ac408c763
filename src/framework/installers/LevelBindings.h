#pragma once
// Qorvex::LevelBindings: the steps of LevelInstaller that the game's own areas fill. The framework
// lies below the gameplay, HUD and analytics areas, so it cannot name their types; each of those
// areas puts its binding into its numbered slot when it registers its types, and LevelInstaller
// runs the slots in step order among its own bindings. An empty slot is skipped.
// Process-wide, like the injector registry: set once at start-up, before any scene is built.
namespace engine::di {
class Container;
}

namespace Qorvex {

enum class LevelBindingStep {
  Analytics = 1,            // the game-side analytics manager, single, queued for injection
  UIUtils = 3,              // UIUtils from the hierarchy, single
  PlayerAnimation = 7,      // from the requester's children, a new lookup each time
  PlayerRoot = 8,           // from the children, a new lookup each time
  StackModule = 9,          // IStackModule and its concrete type from a sibling
  PlayerRagdoll = 10,       // from the children, a new lookup each time
  CompartmentSpawner = 11,  // from the hierarchy, single
  PlayerMover = 12,         // from the hierarchy, single
};

class LevelBindings {
 public:
  using Binder = void (*)(engine::di::Container&);

  static void Set(LevelBindingStep step, Binder binder);
  // Runs the binder in `step`'s slot, if any.
  static void Run(LevelBindingStep step, engine::di::Container& container);
};

}  // namespace Qorvex
