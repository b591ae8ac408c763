/*
 * Makes the feedback director and the sounds installer known to content files, and the director's
 * signal bus known to injection. The injector entry is process-wide and added once, while the
 * component registrations go into whichever registry is passed in.
 */
#include "gameplay/feedback/FeedbackTypes.h"

#include <mutex>

#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "gameplay/feedback/FeedbackManager.h"
#include "gameplay/feedback/SoundsInstaller.h"

namespace Farebolt {

void RegisterFeedbackTypes(engine::reflect::TypeRegistry& types) {
  using Qorvex::FeedbackManager;
  static std::once_flag once;
  std::call_once(once, [] {
    // _signalBus is the only member injected as a field; the haptics and sound managers are
    // resolved in FeedbackManager::Construct, where either may be absent.
    engine::di::InjectorRegistry::Register<FeedbackManager>().Field("_signalBus",
                                                                    &FeedbackManager::_signalBus);
  });
  types.Component<Session::SoundsInstaller>("SoundsInstaller")
      .Base<engine::Component>()
      .Field("installer", &Session::SoundsInstaller::installer);
  // The members left out, such as _hapticsManager and subscriptions_, are filled at run time.
  types.Component<FeedbackManager>("FeedbackManager")
      .Base<engine::Behaviour>()
      .Field("glovePunchFb", &FeedbackManager::glovePunchFb)
      .Field("powerFb", &FeedbackManager::powerFb)
      .Field("glovePunchSound", &FeedbackManager::glovePunchSound)
      .Field("gloveCollectSound", &FeedbackManager::gloveCollectSound)
      .Field("winFb", &FeedbackManager::winFb)
      .Field("loseFb", &FeedbackManager::loseFb)
      .Field("powerSpawnSound", &FeedbackManager::powerSpawnSound)
      .Field("winSound", &FeedbackManager::winSound)
      .Field("powerDespawnSound", &FeedbackManager::powerDespawnSound)
      .Field("feedbackPlayer", &FeedbackManager::feedbackPlayer);
}

}  // namespace Farebolt
