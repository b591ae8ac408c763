#pragma once
// BuildNumberContainer: the build number the debug panel shows, a settings asset at the resource path
// "Tervalo/BuildNumber" with one field, "_buildNumber" (a 32-bit whole number; 0 in a new container).
// The build writes it: tools/write-build-number.sh DIR NUMBER creates the asset file.
//   Instance()    the asset, loaded on first use and kept. Without one it logs
//                 "TERVALO LITE: There's no build number container. Creating a new one." and uses a
//                 container in memory (build number 0). A broken asset is logged with its path and
//                 field and counts as missing.
//   BuildNumber() the stored number.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Tervalo::Lite::Utils {

class BuildNumberContainer {
 public:
  static constexpr std::string_view kResourcePath = "Tervalo/BuildNumber";

  static const BuildNumberContainer& Instance();
  // Forgets the cached container: the next Instance() looks the asset up again (tests, a content reload).
  static void ResetInstance();

  // The container an asset's fields describe; nullopt (logged with `origin`) when a field is unusable.
  static std::optional<BuildNumberContainer> FromJson(const nlohmann::json& fields, std::string_view origin);

  std::int32_t BuildNumber() const { return _buildNumber; }

  std::int32_t _buildNumber = 0;

 private:
  static std::optional<BuildNumberContainer>& Cache();
};

}  // namespace Tervalo::Lite::Utils
