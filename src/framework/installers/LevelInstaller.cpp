/*
 * Fills a level scene's container by running its own bindings and the slots filled by other areas
 * in one fixed order. GameConfig gets bound whether or not the asset is set. The signal bus comes
 * last, and the game's records are declared on the bus that the install call returns.
 */
#include "framework/installers/LevelInstaller.h"

#include "framework/installers/LevelBindings.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "framework/level/LevelManager.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/SignalBusInstaller.h"

namespace Qorvex {
namespace {

using engine::signals::SubscriberPolicy;
using Farebolt::Helper::FareboltSignals;

// The Optional policy lets each of these signals fire in a level where nobody listens to it.
void DeclareGameSignals(engine::signals::SignalBus& bus) {
  bus.DeclareSignal<FareboltSignals::PowerupProgressSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::PowerupStartSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::PowerupEndSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::GloveMoveSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::GlovePunchSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::GloveCollectSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::PlayerMoveStartSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::PlayerMoveStopSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<FareboltSignals::MultiplierChangeSignal>(SubscriberPolicy::Optional);
}

}  // namespace

void LevelInstaller::InstallBindings(engine::di::Container& container) {
  using Step = LevelBindingStep;
  LevelBindings::Run(Step::Analytics, container);
  // A local copy takes the fallback, so the gameConfig field stays empty and a second installation
  // would log the error again.
  std::shared_ptr<const GameConfig> config = gameConfig;
  if (!config) {
    engine::Log::Error(
        "LevelInstaller: field 'gameConfig' has no asset; binding the defaults of a new one instead");
    config = std::make_shared<const GameConfig>();
  }
  // The cast only fits the pointer to the non-const binding type. Receivers should still treat the
  // settings as read-only.
  container.Bind<GameConfig>().FromInstance(std::const_pointer_cast<GameConfig>(config));
  LevelBindings::Run(Step::UIUtils, container);
  container.Bind<LevelManager>().FromComponentInHierarchy(true).AsSingle();
  // Not marked AsSingle, because the right Animator depends on which object asks; a single binding
  // would give later requesters the first one found.
  container.Bind<engine::anim::Animator>().FromComponentSibling();
  container.Bind<engine::anim::AnimationPlayer>().FromComponentSibling();
  LevelBindings::Run(Step::PlayerAnimation, container);
  LevelBindings::Run(Step::PlayerRoot, container);
  LevelBindings::Run(Step::StackModule, container);
  LevelBindings::Run(Step::PlayerRagdoll, container);
  LevelBindings::Run(Step::CompartmentSpawner, container);
  LevelBindings::Run(Step::PlayerMover, container);
  // The slot binders have already run by this point, so they cannot count on these records being
  // declared.
  DeclareGameSignals(SignalBusInstaller::Install(container));
}

}  // namespace Qorvex
