/*
 * Fills the testers' panel with actions and read-only values, and routes each press to the
 * analytics manager or the save system. OnStartup builds the instance, whose constructor describes
 * the options, adds them to the world's panel and then looks up both services in the project
 * container. The services are static, so they belong to the class and not to one instance, and are
 * cleared at each start-up. Property changes take a separate path: handlers live in a shared block
 * that subscription tokens refer to weakly, which lets a token outlast the instance.
 */
#include "gameplay/debug/DebugOptions.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/debugpanel/DebugPanel.h"
#include "engine/di/SceneContexts.h"
#include "framework/settings/GeneralSettings.h"
#include "services/locator/BuildNumberContainer.h"
#include "services/locator/ServiceLocator.h"

Tervalo::Analytics::AnalyticsManager* DebugOptions::_analyticsManager = nullptr;
std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> DebugOptions::_saveSystem;
std::unique_ptr<DebugOptions> DebugOptions::_current;

namespace {

constexpr const char* kAnalytics = "Analytics Utils";
constexpr const char* kFrameworkLite = "Framework Lite Utils";
constexpr const char* kLevel = "0";

}  // namespace

void DebugOptions::OnStartup(engine::World& world) {
  engine::di::Container& project = world.Module<engine::di::SceneContexts>().Project();
  const auto* general = project.TryResolve<Qorvex::GeneralSettings>();
  // Without bound GeneralSettings the version falls back to the default that a fresh
  // CustomPlayerSettings carries.
  _current = std::make_unique<DebugOptions>(general ? general->playerSettings.buildVersion
                                                    : Qorvex::CustomPlayerSettings{}.buildVersion);
  world.Module<engine::debugpanel::DebugPanel>().Add(_current->options_);
  // What an earlier world handed in has gone with it.
  _analyticsManager = nullptr;
  // Cleared before the lookups below, so a service that this world's container does not bind stays
  // null instead of pointing at the previous world's object.
  _saveSystem.reset();
  if (auto* analytics = project.TryResolve<Tervalo::Analytics::AnalyticsManager>())
    AddAnalyticsDependencies(analytics);
  // The save system is not owned here. The empty deleter turns the shared_ptr into a plain handle,
  // so dropping the last copy destroys nothing and the object behind it has to live for as long as
  // the handle is used.
  if (auto* saves = project.TryResolve<Tervalo::Lite::Utils::ISaveSystem>())
    AddFrameworkLiteDependencies(std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem>(saves, [](auto*) {}));
}

void DebugOptions::AddAnalyticsDependencies(Tervalo::Analytics::AnalyticsManager* analyticsManager) {
  _analyticsManager = analyticsManager;
}

void DebugOptions::AddFrameworkLiteDependencies(
    std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> saveSystem) {
  _saveSystem = std::move(saveSystem);
}

DebugOptions::DebugOptions(std::string versionNumber)
    : versionNumber_(std::move(versionNumber)),
      options_(std::make_shared<engine::debugpanel::OptionsContainer>("DebugOptions")) {
  Describe();
}

void DebugOptions::Describe() {
  auto& o = *options_;
  // The inner callback copies `press` and `this`, because it runs on a later press, when this
  // helper and its reference captures no longer exist.
  const auto analytics = [&](const char* name, void (DebugOptions::*press)()) {
    auto option = o.Action(name, [this, press] { (this->*press)(); }).Category(kAnalytics);
    // ApplyTo takes a non-const reference, so the builder needs a named variable; a temporary
    // would not bind.
    SortAttribute(2).ApplyTo(option);
  };
  analytics("SendGameStartEvent", &DebugOptions::SendGameStartEvent);
  analytics("SendGameCompletedEvent", &DebugOptions::SendGameCompletedEvent);
  analytics("SendGameFailedEvent", &DebugOptions::SendGameFailedEvent);
  analytics("SendCustomEvent", &DebugOptions::SendCustomEvent);
  analytics("SendCustomEventWithValue", &DebugOptions::SendCustomEventWithValue);

  auto version =
      o.Property<std::string>("VersionNumber", [this] { return VersionNumber(); }).Category(kFrameworkLite);
  SortAttribute(0).ApplyTo(version);
  // The value is given as a getter, so the number is read from the container when the getter is
  // called and not fixed here.
  auto build = o.Property<int>("BuildNumber", [this] { return BuildNumber(); }).Category(kFrameworkLite);
  SortAttribute(0).ApplyTo(build);
  auto wipe = o.Action("RemoveAllSavedData", [this] { RemoveAllSavedData(); }).Category(kFrameworkLite);
  SortAttribute(1).ApplyTo(wipe);
}

void DebugOptions::SendGameStartEvent() {
  if (_analyticsManager) _analyticsManager->OnGameStarted(kLevel);
}

void DebugOptions::SendGameCompletedEvent() {
  if (_analyticsManager) _analyticsManager->OnGameCompleted(100.0f, kLevel);
}

void DebugOptions::SendGameFailedEvent() {
  if (_analyticsManager) _analyticsManager->OnGameFailed(kLevel);
}

void DebugOptions::SendCustomEvent() {
  if (_analyticsManager) _analyticsManager->OnCustomEvent("Analytics:TestEvent");
}

void DebugOptions::SendCustomEventWithValue() {
  if (_analyticsManager) _analyticsManager->OnCustomEvent("Analytics:TestEvent:Value", 300.0f);
}

int DebugOptions::BuildNumber() const {
  return Tervalo::Lite::Utils::BuildNumberContainer::Instance().BuildNumber();
}

// A system that is already held wins over the locator. The lookup goes into a local first and
// _saveSystem is assigned only on success, so a failed press leaves it null and the next press
// searches again.
void DebugOptions::RemoveAllSavedData() {
  if (!_saveSystem) {
    std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> found;
    if (!Tervalo::Lite::AntiPattern::ServiceLocator::Instance().TryGetService(found)) {
      engine::Log::Warning("Save system not found");
      return;
    }
    _saveSystem = std::move(found);
  }
  _saveSystem->RemoveAllData();
}

DebugOptions::PropertyChangedSubscription DebugOptions::AddPropertyChanged(PropertyChangedHandler handler) {
  std::lock_guard lock(propertyChanged_->lock);
  return {propertyChanged_, propertyChanged_->list.Add(std::move(handler))};
}

// Moving empties the source's weak reference and zeroes its id, so the source's destructor removes
// nothing and the handler stays registered under the new token.
DebugOptions::PropertyChangedSubscription::PropertyChangedSubscription(
    PropertyChangedSubscription&& other) noexcept
    : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}

DebugOptions::PropertyChangedSubscription& DebugOptions::PropertyChangedSubscription::operator=(
    PropertyChangedSubscription&& other) noexcept {
  // The handler this token held is removed before it takes over the other one. Without the self
  // check, assigning a token to itself would end its own subscription.
  if (this != &other) {
    Reset();
    handlers_ = std::move(other.handlers_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void DebugOptions::PropertyChangedSubscription::Reset() {
  // Locking the weak reference keeps the handler block, and with it the mutex, alive until the
  // guard has released it. If the instance is already gone there is nothing to remove, and a
  // second Reset finds an empty reference.
  if (const std::shared_ptr<Handlers> handlers = handlers_.lock()) {
    std::lock_guard lock(handlers->lock);
    handlers->list.Remove(id_);
  }
  handlers_.reset();
  id_ = 0;
}

bool DebugOptions::PropertyChangedSubscription::Active() const {
  const std::shared_ptr<Handlers> handlers = handlers_.lock();
  if (!handlers) return false;
  std::lock_guard lock(handlers->lock);
  return handlers->list.Contains(id_);
}

// The lock is held for the whole raise, so another thread that subscribes or unsubscribes waits
// until the handlers have returned. It is released before the panel is told, which keeps the
// panel's code outside the lock.
void DebugOptions::OnPropertyChanged(std::string_view propertyName) {
  {
    std::lock_guard lock(propertyChanged_->lock);
    propertyChanged_->list.Invoke(*this, propertyName);
  }
  options_->NotifyPropertyChanged(propertyName);
}
