/*
 * Fills a settings object by reading JSON fields one at a time over a default-constructed one, so
 * a missing or mistyped field leaves that member at its default. Instance keeps the result in one
 * function-local optional. Its first call fills that through GetOrCreateInstance, and
 * ResetInstance empties it so that the next call loads again. The key getters choose a member by
 * platform and turn the "ignore" word into empty text, and CollectorUrl asks the environment
 * before the loaded value.
 */
#include "analytics/publisher/AnalyticsSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "services/resources/SettingsResources.h"

namespace Tervalo::Analytics {
namespace {

// The comparison is exact and case-sensitive. The four key members start out as "ignore", so an
// asset that leaves a key out also ends up as an empty string here.
std::string KeyOrEmpty(const std::string& key) {
  return key == AnalyticsSettings::kIgnore ? std::string() : key;
}

void ReportField(std::string_view origin, std::string_view field, std::string_view expected,
                 const nlohmann::json& got) {
  engine::Log::Error("TERVALO ANALYTICS: {}: field \"{}\" must be {}, got {}; keeping its default", origin,
                     field, expected, got.dump());
}

void ReadString(const nlohmann::json& fields, std::string_view origin, const char* name, std::string& out) {
  // A missing field is normal and passes in silence; only a field that is present with the wrong
  // kind is logged.
  const auto it = fields.find(name);
  if (it == fields.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    ReportField(origin, name, "a string", *it);
}

// Null is the "none given" of an id or token, read as the empty text.
void ReadOptionalString(const nlohmann::json& fields, std::string_view origin, const char* name,
                        std::string& out) {
  const auto it = fields.find(name);
  if (it == fields.end()) return;
  if (it->is_null())
    out.clear();
  else if (it->is_string())
    out = it->get<std::string>();
  else
    ReportField(origin, name, "a string or null", *it);
}

}  // namespace

std::optional<AnalyticsSettings>& AnalyticsSettings::Cache() {
  static std::optional<AnalyticsSettings> cache;
  return cache;
}

// The returned reference points into the cache and ends with ResetInstance, so don't hold it
// across a reset.
const AnalyticsSettings& AnalyticsSettings::Instance() {
  auto& cache = Cache();
  if (!cache) cache = GetOrCreateInstance();
  return *cache;
}

// Returns a fresh object by value and loads the resource on every call; code that wants the shared
// settings goes through Instance.
AnalyticsSettings AnalyticsSettings::GetOrCreateInstance() {
  if (const auto fields = Lite::Utils::SettingsResources::Load(kResourcePath))
    return FromJson(*fields, kResourcePath);
  engine::Log::Info("TERVALO ANALYTICS: There's no analytics settings. Creating a new one.");
  return AnalyticsSettings();
}

void AnalyticsSettings::ResetInstance() { Cache().reset(); }

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& fields, std::string_view origin) {
  AnalyticsSettings s;
  ReadString(fields, origin, "_gameAnalyticsIosGameKey", s._gameAnalyticsIosGameKey);
  ReadString(fields, origin, "_gameAnalyticsIosSecretKey", s._gameAnalyticsIosSecretKey);
  ReadString(fields, origin, "_gameAnalyticsAndroidGameKey", s._gameAnalyticsAndroidGameKey);
  ReadString(fields, origin, "_gameAnalyticsAndroidSecretKey", s._gameAnalyticsAndroidSecretKey);
  ReadOptionalString(fields, origin, "_facebookAppId", s._facebookAppId);
  ReadOptionalString(fields, origin, "_facebookClientToken", s._facebookClientToken);
  ReadString(fields, origin, "_collectorUrl", s._collectorUrl);
  if (const auto it = fields.find("_loggingEnabled"); it != fields.end()) {
    if (it->is_boolean())
      s._loggingEnabled = it->get<bool>();
    else
      ReportField(origin, "_loggingEnabled", "true or false", *it);
  }
  // The range is checked on the 64-bit value before it is narrowed to int, so 4294967297 is
  // refused rather than wrapping to 1. The parser stores -5 as signed and 2.0 as floating point,
  // so both fail the unsigned test. So does a json value built in code from a signed int, even a
  // positive one.
  if (const auto it = fields.find("_offlineQueueLimit"); it != fields.end()) {
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > 0 && it->get<std::uint64_t>() <= 1000000)
      s._offlineQueueLimit = it->get<int>();
    else
      ReportField(origin, "_offlineQueueLimit", "a whole number from 1 to 1000000", *it);
  }
  // Must name each field read above: one that is read but not listed here would still be logged as
  // ignored. "type" is accepted without being read.
  static constexpr std::string_view kKnown[] = {"type",
                                                "_gameAnalyticsIosGameKey",
                                                "_gameAnalyticsIosSecretKey",
                                                "_gameAnalyticsAndroidGameKey",
                                                "_gameAnalyticsAndroidSecretKey",
                                                "_facebookAppId",
                                                "_facebookClientToken",
                                                "_loggingEnabled",
                                                "_collectorUrl",
                                                "_offlineQueueLimit"};
  for (const auto& [key, value] : fields.items()) {
    bool known = false;
    for (std::string_view k : kKnown) known = known || key == k;
    if (!known) engine::Log::Error("TERVALO ANALYTICS: {}: unknown field \"{}\" is ignored", origin, key);
  }
  return s;
}

// Desktop leaves the switch and shares the final empty return.
std::string AnalyticsSettings::GetGameKey(RuntimePlatform platform) const {
  switch (platform) {
    case RuntimePlatform::Android:
      return KeyOrEmpty(_gameAnalyticsAndroidGameKey);
    case RuntimePlatform::IPhonePlayer:
      return KeyOrEmpty(_gameAnalyticsIosGameKey);
    case RuntimePlatform::Desktop:
      break;
  }
  return {};
}

std::string AnalyticsSettings::GetSecretKey(RuntimePlatform platform) const {
  switch (platform) {
    case RuntimePlatform::Android:
      return KeyOrEmpty(_gameAnalyticsAndroidSecretKey);
    case RuntimePlatform::IPhonePlayer:
      return KeyOrEmpty(_gameAnalyticsIosSecretKey);
    case RuntimePlatform::Desktop:
      break;
  }
  return {};
}

// The environment is read on each call, not cached with the asset. A variable that is set but
// empty counts as unset, so it cannot be used to blank the asset's URL. The name is copied into a
// std::string because getenv needs a terminated string, which a string_view does not promise.
std::string AnalyticsSettings::CollectorUrl() const {
  const char* fromEnvironment = std::getenv(std::string(kCollectorUrlVariable).c_str());
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return _collectorUrl;
}

}  // namespace Tervalo::Analytics
