/*
 * Loads the tracking prompt's text and the network identifiers once and keeps them in a
 * function-local optional until ResetInstance. FromJson checks each field on its own over the
 * built-in defaults, so one bad field does not cost the other.
 */
#include "analytics/publisher/IdfaAuthorizationInfoContainer.h"

#include "engine/core/Log.h"
#include "services/resources/SettingsResources.h"

namespace Tervalo::Analytics::IdfaAuthorization {

std::optional<IdfaAuthorizationInfoContainer>& IdfaAuthorizationInfoContainer::Cache() {
  static std::optional<IdfaAuthorizationInfoContainer> cache;
  return cache;
}

// The reference points into the cache and must not be used after ResetInstance.
const IdfaAuthorizationInfoContainer& IdfaAuthorizationInfoContainer::Instance() {
  auto& cache = Cache();
  if (cache) return *cache;
  if (const auto fields = Lite::Utils::SettingsResources::Load(kResourcePath)) {
    cache = FromJson(*fields, kResourcePath);
  } else {
    engine::Log::Info("TERVALO ANALYTICS: There's no Idfa authorization info container. Creating a new one.");
    cache.emplace();
  }
  return *cache;
}

void IdfaAuthorizationInfoContainer::ResetInstance() { Cache().reset(); }

IdfaAuthorizationInfoContainer IdfaAuthorizationInfoContainer::FromJson(const nlohmann::json& fields,
                                                                        std::string_view origin) {
  IdfaAuthorizationInfoContainer c;
  if (const auto it = fields.find("_userTrackingUsageDescription"); it != fields.end()) {
    if (it->is_string())
      c._userTrackingUsageDescription = it->get<std::string>();
    else
      engine::Log::Error(
          "TERVALO ANALYTICS: {}: field \"_userTrackingUsageDescription\" must be a string, got {}", origin,
          it->dump());
  }
  // The list is taken whole or not at all: ["a", 3] is refused and the default list stays, because
  // converting a non-string element would throw. An empty array passes the check and replaces the
  // defaults with no identifiers.
  if (const auto it = fields.find("_skadNetworkIds"); it != fields.end()) {
    bool ok = it->is_array();
    // A value that is not an array is swapped for an empty one here, so the loop has nothing to
    // visit and ok stays false.
    for (const auto& id : ok ? *it : nlohmann::json::array()) ok = ok && id.is_string();
    if (ok)
      c._skadNetworkIds = it->get<std::vector<std::string>>();
    else
      engine::Log::Error("TERVALO ANALYTICS: {}: field \"_skadNetworkIds\" must be a list of strings, got {}",
                         origin, it->dump());
  }
  return c;
}

}  // namespace Tervalo::Analytics::IdfaAuthorization
