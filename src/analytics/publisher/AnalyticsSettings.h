#pragma once
// Tervalo::Analytics::AnalyticsSettings: the analytics module's settings asset, at the resource path
// "Tervalo/AnalyticsSettings" (content/Tervalo/AnalyticsSettings.json).
//   Instance()                   the asset, loaded on first use and kept. Without one it logs
//                                "TERVALO ANALYTICS: There's no analytics settings. Creating a new one."
//                                and keeps a new one in memory (nothing is written).
//   GetGameKey / GetSecretKey    the key of the Android or iPhone build; "ignore" (the "no key" word),
//                                an empty key and every other platform give the empty string
//   CollectorUrl()               where our SDK also POSTs its batches; empty: the events stay in the
//                                local log only. $FAREBOLT_ANALYTICS_URL, when set, wins over the asset.
//   OfflineQueueLimit()          how many events not yet accepted by the collector are kept
// The asset's type is registered with the content types too ("AnalyticsSettings"), so the content
// checker reads it like any settings asset. A field of the wrong kind is logged with the asset's path and the
// field's name and keeps its default; the other fields are still read. Main thread only.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/publisher/RuntimePlatform.h"

namespace Tervalo::Analytics {

class AnalyticsSettings {
 public:
  static constexpr std::string_view kResourcePath = "Tervalo/AnalyticsSettings";
  static constexpr std::string_view kIgnore = "ignore";
  static constexpr std::string_view kCollectorUrlVariable = "FAREBOLT_ANALYTICS_URL";
  static constexpr int kDefaultOfflineQueueLimit = 10000;

  static const AnalyticsSettings& Instance();
  // Loads the resource, or makes the in-memory fallback (logged); does not touch the cache.
  static AnalyticsSettings GetOrCreateInstance();
  // Forgets the cached asset (tests, a content reload).
  static void ResetInstance();
  // The settings an asset's fields describe; `origin` names the asset in error lines.
  static AnalyticsSettings FromJson(const nlohmann::json& fields, std::string_view origin);

  std::string GetGameKey(RuntimePlatform platform) const;
  std::string GetSecretKey(RuntimePlatform platform) const;
  // Empty: none given (a new asset has none).
  const std::string& FacebookAppId() const { return _facebookAppId; }
  const std::string& FacebookClientToken() const { return _facebookClientToken; }
  bool LoggingEnabled() const { return _loggingEnabled; }
  std::string CollectorUrl() const;
  std::size_t OfflineQueueLimit() const { return static_cast<std::size_t>(_offlineQueueLimit); }

  std::string _gameAnalyticsIosGameKey{kIgnore};
  std::string _gameAnalyticsIosSecretKey{kIgnore};
  std::string _gameAnalyticsAndroidGameKey{kIgnore};
  std::string _gameAnalyticsAndroidSecretKey{kIgnore};
  std::string _facebookAppId;
  std::string _facebookClientToken;
  bool _loggingEnabled = false;
  std::string _collectorUrl;
  int _offlineQueueLimit = kDefaultOfflineQueueLimit;

 private:
  static std::optional<AnalyticsSettings>& Cache();
};

}  // namespace Tervalo::Analytics
