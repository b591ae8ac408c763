#pragma once
// DebugOptions: the options the in-game debug panel lists for testers, one instance per run.
//   "Analytics Utils" (sort 2)       SendGameStartEvent        OnGameStarted("0")
//                                    SendGameCompletedEvent    OnGameCompleted(100, "0")
//                                    SendGameFailedEvent       OnGameFailed("0")
//                                    SendCustomEvent           OnCustomEvent("Analytics:TestEvent")
//                                    SendCustomEventWithValue  OnCustomEvent("Analytics:TestEvent:Value",
//                                    300)
//   "Framework Lite Utils"           VersionNumber (text, sort 0), BuildNumber (int, sort 0),
//                                    RemoveAllSavedData (sort 1)
// An analytics option without an analytics manager does nothing. RemoveAllSavedData wipes the save
// system handed in (AddFrameworkLiteDependencies) or, without one, the ISaveSystem registered with the
// service locator, kept for the next press; with neither it warns "Save system not found".
//
// OnStartup(world) makes the instance (Current), registers its options with the world's DebugPanel
// and, when the project container binds them, hands in the publisher's analytics manager and the save
// system, so the panel works in the game. It runs once the first scene has loaded (DebugOptionsStartup
// in the boot scene calls it); a later call for another world replaces the instance.
// The version is the build version of the project's GeneralSettings; the build number is
// BuildNumberContainer's. Property changes are announced to PropertyChanged (sender, name), then to
// the panel. A subscription is a token that ends it when reset or destroyed, also after the instance
// it came from has been replaced. Subscribing and unsubscribing are safe from any thread; everything
// else is main-thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/publisher/AnalyticsManager.h"
#include "engine/core/CallbackList.h"
#include "engine/core/World.h"
#include "engine/debugpanel/OptionBuilder.h"
#include "engine/debugpanel/OptionsContainer.h"
#include "services/save/ISaveSystem.h"

class DebugOptions {
 public:
  // The panel's descriptions of an option, applied to the option they are given with.
  struct DisplayNameAttribute {
    explicit DisplayNameAttribute(std::string displayName) : displayName(std::move(displayName)) {}
    void ApplyTo(engine::debugpanel::OptionBuilder& option) const { option.DisplayName(displayName); }
    std::string displayName;
  };
  struct IncrementAttribute {
    explicit IncrementAttribute(double increment) : increment(increment) {}
    void ApplyTo(engine::debugpanel::OptionBuilder& option) const { option.Increment(increment); }
    double increment;
  };
  struct NumberRangeAttribute {
    NumberRangeAttribute(double min, double max) : min(min), max(max) {}
    void ApplyTo(engine::debugpanel::OptionBuilder& option) const { option.Range(min, max); }
    double min, max;
  };
  struct SortAttribute {
    explicit SortAttribute(int priority) : priority(priority) {}
    void ApplyTo(engine::debugpanel::OptionBuilder& option) const { option.Sort(priority); }
    int priority;
  };

  using PropertyChangedHandler =
      std::function<void(const DebugOptions& sender, std::string_view propertyName)>;

 private:
  // The handlers, shared with the subscriptions so that one outliving the instance finds it gone.
  // The runtime's callback list (its re-entry rule: a handler removed during a raise is not called
  // again), behind a lock so other threads may subscribe; the lock is recursive, so a handler may
  // subscribe or unsubscribe during the raise on the raising thread.
  struct Handlers {
    std::recursive_mutex lock;
    engine::CallbackList<void(const DebugOptions&, std::string_view)> list;
  };

 public:
  // One handler of PropertyChanged, until Reset() or the token's end. Move-only.
  class PropertyChangedSubscription {
   public:
    PropertyChangedSubscription() = default;
    ~PropertyChangedSubscription() { Reset(); }
    PropertyChangedSubscription(PropertyChangedSubscription&& other) noexcept;
    PropertyChangedSubscription& operator=(PropertyChangedSubscription&& other) noexcept;
    PropertyChangedSubscription(const PropertyChangedSubscription&) = delete;
    PropertyChangedSubscription& operator=(const PropertyChangedSubscription&) = delete;

    void Reset();
    bool Active() const;

   private:
    friend class DebugOptions;
    PropertyChangedSubscription(std::weak_ptr<Handlers> handlers, engine::CallbackId id)
        : handlers_(std::move(handlers)), id_(id) {}
    std::weak_ptr<Handlers> handlers_;
    engine::CallbackId id_ = 0;  // a token's own id
  };

  static void OnStartup(engine::World& world);
  static DebugOptions* Current() { return _current.get(); }
  static void AddAnalyticsDependencies(Tervalo::Analytics::AnalyticsManager* analyticsManager);
  static void AddFrameworkLiteDependencies(std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> saveSystem);

  void SendGameStartEvent();
  void SendGameCompletedEvent();
  void SendGameFailedEvent();
  void SendCustomEvent();
  void SendCustomEventWithValue();
  std::string VersionNumber() const { return versionNumber_; }
  int BuildNumber() const;
  void RemoveAllSavedData();

  // The options as the panel sees them.
  engine::debugpanel::OptionsContainer& Options() { return *options_; }

  [[nodiscard]] PropertyChangedSubscription AddPropertyChanged(PropertyChangedHandler handler);
  void OnPropertyChanged(std::string_view propertyName);

  explicit DebugOptions(std::string versionNumber);
  DebugOptions(const DebugOptions&) = delete;
  DebugOptions& operator=(const DebugOptions&) = delete;

 private:
  void Describe();

  static Tervalo::Analytics::AnalyticsManager* _analyticsManager;
  static std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> _saveSystem;
  static std::unique_ptr<DebugOptions> _current;

  std::string versionNumber_;
  std::shared_ptr<engine::debugpanel::OptionsContainer> options_;
  std::shared_ptr<Handlers> propertyChanged_ = std::make_shared<Handlers>();
};
