#pragma once
// Tervalo::Analytics::IdfaAuthorization::IdfaAuthorizationInfoContainer: what a tracking-authorisation
// prompt and the application's description need (the prompt's text, the ad networks' identifiers), a
// settings asset at the resource path "Tervalo/IdfaAuthorizationInfoContainer".
//   Instance()  the asset, loaded on first use and kept; without one it logs
//               "TERVALO ANALYTICS: There's no Idfa authorization info container. Creating a new one."
//               and keeps a new one in memory. A field of the wrong kind is logged with the asset's
//               path and the field's name and keeps its default.
// Nothing in the running game reads it; the platforms that prompt do.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tervalo::Analytics::IdfaAuthorization {

class IdfaAuthorizationInfoContainer {
 public:
  static constexpr std::string_view kResourcePath = "Tervalo/IdfaAuthorizationInfoContainer";

  static const IdfaAuthorizationInfoContainer& Instance();
  static void ResetInstance();
  static IdfaAuthorizationInfoContainer FromJson(const nlohmann::json& fields, std::string_view origin);

  const std::string& UserTrackingUsageDescription() const { return _userTrackingUsageDescription; }
  const std::vector<std::string>& SkadNetworkIds() const { return _skadNetworkIds; }

  std::string _userTrackingUsageDescription =
      "Your data may be used by our team and our partners for personalized advertising and analytics "
      "purposes.";
  std::vector<std::string> _skadNetworkIds{"v9wttpbfk9.skadnetwork", "n38lu8286q.skadnetwork"};

 private:
  static std::optional<IdfaAuthorizationInfoContainer>& Cache();
};

}  // namespace Tervalo::Analytics::IdfaAuthorization
