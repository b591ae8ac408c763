/*
 * Starts the analytics on a scene-load announcement and lets the load activate once the minimum
 * wait is over and the initialised flag is true. Construct must come before Start, which
 * subscribes only when it has a scene loader. The flag does not wait for the social SDK's
 * callback, so a slow or failed social start cannot hold the level back.
 */
#include "analytics/bootstrap/AnalyticsInitializer.h"

#include "analytics/bootstrap/AnalyticsDataFolder.h"
#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/publisher/AnalyticsSettings.h"
#include "analytics/publisher/UserIdManager.h"
#include "analytics/social/SocialSdk.h"
#include "engine/core/Log.h"
#include "engine/reactive/FirstTrue.h"
#include "engine/reactive/Timers.h"
#include "engine/scene/SceneLoadOperation.h"

namespace Tervalo::Analytics::Bootstrap {

using Social::SocialSdk;

void AnalyticsInitializer::Construct(AnalyticsManager& analyticsManager,
                                     Lite::Bootstrap::ISceneLoader& sceneLoader,
                                     engine::di::Container& container) {
  _analyticsManager = &analyticsManager;
  _sceneLoader = &sceneLoader;
  dataFolder_ = AnalyticsDataFolder(container);
}

void AnalyticsInitializer::Start() {
  // Made before the loader check and the subscription, because the load handler dereferences it.
  _initialized = std::make_unique<engine::reactive::ReactiveProperty<bool>>(false);
  if (!_sceneLoader) return;
  _sceneLoader->OnSceneLoadStarted()
      .Subscribe([this](const SceneLoadStarted& started) { OnSceneLoadStarted(started); })
      .AddTo(*this);
}

void AnalyticsInitializer::OnSceneLoadStarted(const SceneLoadStarted& started) {
  InitializeSDKs(true);
  if (!started.sceneLoader) return;
  // Held weakly so that the pending timer does not keep an abandoned load alive.
  std::weak_ptr<engine::SceneLoadOperation> load = started.sceneLoader;
  GetWorld()
      .Module<engine::reactive::Timers>()
      .After(started.minimumWaitTimeToActivate,
             [this, load] {
               // The flag is looked at only after the timer fires, so the later of the two
               // decides: with a wait of 2 and the flag true at 0, activation comes at 2.
               engine::reactive::FirstTrue(*_initialized, [load] {
                 if (auto op = load.lock()) op->allowSceneActivation = true;
               }).AddTo(*this);
             })
      .AddTo(*this);
}

void AnalyticsInitializer::InitializeSDKs(bool consentGiven) {
  if (!_analyticsManager || !dataFolder_) return;
  UserIdManager userIdManager(*dataFolder_);
  const std::string userId = userIdManager.GetUserId();
  _analyticsManager->TervaloInitialize(consentGiven, userId);
  InitializeFacebook();
  // Set last, because a waiting load may be released by this very call; the pointer is null if
  // Start has not run.
  if (_initialized) _initialized->SetValue(true);
}

void AnalyticsInitializer::InitializeFacebook() {
  if (SocialSdk::IsInitialized())
    SocialSdk::ActivateApp();
  else
    SocialSdk::Init([this] { FacebookInitCallback(); });
}

void AnalyticsInitializer::FacebookInitCallback() {
  if (SocialSdk::IsInitialized())
    SocialSdk::ActivateApp();
  else if (AnalyticsSettings::Instance().LoggingEnabled())
    engine::Log::Warning("TERVALO ANALYTICS: Failed to Initialize the Facebook SDK");
}

}  // namespace Tervalo::Analytics::Bootstrap
