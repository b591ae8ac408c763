#pragma once
// Tervalo::Analytics::Bootstrap::AnalyticsInitializer: the boot scene's component that starts the
// analytics when the first level load begins, and holds that level back until they are started.
//   Start              subscribes to the scene loader's OnSceneLoadStarted
//   on a load start    InitializeSDKs(true) (consent is always given here), then, when the announcement
//                      carries a load, a one-shot timer of the announced minimum wait (game time, ended
//                      with this component); when it fires and the SDKs are initialised (at once if they
//                      are), the load is allowed to activate. Without a load nothing is activated.
//   InitializeSDKs     the user id (UserIdManager over the data folder), TervaloInitialize(consent, id)
//                      on the publisher's manager (queued events go out), the social SDK, then
//                      Initialized() becomes true
//   the social SDK     initialised already: the activation is reported; otherwise it is initialised with
//                      FacebookInitCallback, which reports the activation, or, when initialising failed
//                      and the settings' logging is on, warns "TERVALO ANALYTICS: Failed to Initialize the
//                      Facebook SDK"
// Each announcement runs the whole initialisation again (one loader announces once per boot).
// Injected through Construct: the publisher's manager, the scene loader, and the container for the
// data folder (AnalyticsDataFolder).
#include <memory>
#include <optional>

#include "analytics/publisher/AnalyticsManager.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/storage/DataFolder.h"
#include "framework/boot/ISceneLoader.h"

namespace Tervalo::Analytics::Bootstrap {

class AnalyticsInitializer : public engine::Behaviour {
 public:
  using SceneLoadStarted = Lite::Bootstrap::ISceneLoader::SceneLoadStarted;

  void Construct(AnalyticsManager& analyticsManager, Lite::Bootstrap::ISceneLoader& sceneLoader,
                 engine::di::Container& container);

  void Start() override;
  void InitializeSDKs(bool consentGiven);
  // Null before Start.
  engine::reactive::ReactiveProperty<bool>* Initialized() const { return _initialized.get(); }

 private:
  void OnSceneLoadStarted(const SceneLoadStarted& started);
  void InitializeFacebook();
  void FacebookInitCallback();

  AnalyticsManager* _analyticsManager = nullptr;
  Lite::Bootstrap::ISceneLoader* _sceneLoader = nullptr;
  std::optional<engine::DataFolder> dataFolder_;
  std::unique_ptr<engine::reactive::ReactiveProperty<bool>> _initialized;
};

}  // namespace Tervalo::Analytics::Bootstrap
