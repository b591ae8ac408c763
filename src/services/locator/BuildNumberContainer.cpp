/*
 * Loads the build number once and serves it from a process-wide cache. Instance asks
 * SettingsResources for the asset's fields and passes them to FromJson. A missing asset and a
 * refused field both end in a default container, which is cached too, so the lookup is not
 * repeated until ResetInstance.
 */
#include "services/locator/BuildNumberContainer.h"

#include <limits>

#include "engine/core/Log.h"
#include "services/resources/SettingsResources.h"

namespace Tervalo::Lite::Utils {

std::optional<BuildNumberContainer>& BuildNumberContainer::Cache() {
  static std::optional<BuildNumberContainer> cache;
  return cache;
}

const BuildNumberContainer& BuildNumberContainer::Instance() {
  auto& cache = Cache();
  if (cache) return *cache;
  if (const auto fields = SettingsResources::Load(kResourcePath)) cache = FromJson(*fields, kResourcePath);
  if (!cache) {
    engine::Log::Info("TERVALO LITE: There's no build number container. Creating a new one.");
    cache.emplace();
  }
  return *cache;
}

// Destroys the cached container, so a reference taken from Instance earlier must not be used
// afterwards.
void BuildNumberContainer::ResetInstance() { Cache().reset(); }

std::optional<BuildNumberContainer> BuildNumberContainer::FromJson(const nlohmann::json& fields,
                                                                   std::string_view origin) {
  BuildNumberContainer container;
  const auto number = fields.find("_buildNumber");
  if (number == fields.end()) return container;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values are compared as 64-bit unsigned, since a huge one could turn negative as int64
  // and pass. 2147483648 is refused, and so is 1.0, which JSON parsing stores as a float.
  const bool fits = number->is_number_unsigned()
                        ? number->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                        : number->is_number_integer() && number->get<std::int64_t>() >= kMin &&
                              number->get<std::int64_t>() <= kMax;
  if (fits) {
    container._buildNumber = number->get<std::int32_t>();
    return container;
  }
  engine::Log::Error("TERVALO LITE: {}: field \"_buildNumber\" must be a 32-bit whole number, got {}", origin,
                     number->dump());
  return std::nullopt;
}

}  // namespace Tervalo::Lite::Utils
