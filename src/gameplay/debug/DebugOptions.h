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
// the panel. Subscribing and unsubscribing are safe from any thread; everything else is main-thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/publisher/AnalyticsManager.h"
#include "engine/core/World.h"
#include "engine/debugpanel/OptionBuilder.h"
#include "engine/debugpanel/OptionsContainer.h"
#include "gameplay/debug/AtomicSharedPtr.h"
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
  using HandlerId = int;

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

  HandlerId AddPropertyChanged(const PropertyChangedHandler& handler);
  void RemovePropertyChanged(HandlerId id);
  void OnPropertyChanged(std::string_view propertyName);

  explicit DebugOptions(std::string versionNumber);
  DebugOptions(const DebugOptions&) = delete;
  DebugOptions& operator=(const DebugOptions&) = delete;

 private:
  using Handlers = std::vector<std::pair<HandlerId, PropertyChangedHandler>>;

  void Describe();

  static Tervalo::Analytics::AnalyticsManager* _analyticsManager;
  static std::shared_ptr<Tervalo::Lite::Utils::ISaveSystem> _saveSystem;
  static std::unique_ptr<DebugOptions> _current;

  std::string versionNumber_;
  std::shared_ptr<engine::debugpanel::OptionsContainer> options_;
  // Copied on every change and swapped in with compare-and-swap, so a raise never sees a half-made list.
  Farebolt::AtomicSharedPtr<const Handlers> propertyChanged_{std::make_shared<const Handlers>()};
  std::atomic<HandlerId> nextHandler_{1};
};
